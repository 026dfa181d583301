# The names of the help topics: reads the @topic and @name lines of the help
# source and writes a header with an enum naming each topic's number and a
# table of the names by number, so that the program and the tests call the
# topics by name and not by their places in the file.
#
#   cmake -DSOURCE=data-src/help.txt -DHEADER=.../ui/help_topics.h -P help_topics.cmake
#
# Every topic has one name, on the line after its @topic line or further
# down in it: A-Z, 0-9 and _, starting with a letter, said once in the file.
# The header is written only when it changes.
cmake_minimum_required(VERSION 3.16)
if(NOT SOURCE OR NOT HEADER)
  message(FATAL_ERROR "help_topics.cmake needs -DSOURCE=<help source> -DHEADER=<header to write>")
endif()
file(READ ${SOURCE} text)
string(REPLACE "\r" "" text "\n${text}")
# Only the numbers of @topic lines: their words may hold anything, ';' too.
string(REGEX MATCHALL "\n@topic +[0-9]+|\n@name[^\n]*" lines "${text}")

set(topic 0)
set(named 0)
set(enum_rows "")
set(name_rows "")
set(names "")
foreach(line IN LISTS lines)
  string(SUBSTRING "${line}" 1 -1 line)
  if(line MATCHES "^@topic +([0-9]+)$")
    if(topic GREATER 0 AND NOT named)
      message(FATAL_ERROR "${SOURCE}: topic ${topic} has no @name")
    endif()
    set(topic ${CMAKE_MATCH_1})
    set(named 0)
  elseif(line MATCHES "^@name ([A-Z][A-Z0-9_]*)$")
    set(name ${CMAKE_MATCH_1})
    if(topic EQUAL 0)
      message(FATAL_ERROR "${SOURCE}: @name ${name} before the first @topic")
    endif()
    if(named)
      message(FATAL_ERROR "${SOURCE}: topic ${topic} has a second @name, ${name}")
    endif()
    if(name IN_LIST names)
      message(FATAL_ERROR "${SOURCE}: two topics are named ${name}")
    endif()
    list(APPEND names ${name})
    set(named 1)
    string(APPEND enum_rows "    TOPIC_${name} = ${topic},\n")
    string(APPEND name_rows "    \"${name}\",\n")
  else()
    message(FATAL_ERROR "${SOURCE}: \"${line}\" is no @name line: @name and a name of A-Z, 0-9 and _")
  endif()
endforeach()
if(topic EQUAL 0)
  message(FATAL_ERROR "${SOURCE}: no @topic")
endif()
if(NOT named)
  message(FATAL_ERROR "${SOURCE}: topic ${topic} has no @name")
endif()

set(header "// The topics of the help file by name: each name's number is its topic's
// place in data/M!HELP.TXT. Made by cmake/help_topics.cmake from the @name
// lines of data-src/help.txt when the program is built: name a topic
// there, not here.
#pragma once

enum help_topic_number {
${enum_rows}};

// The names by number, for messages and tests (0 is no topic).
inline constexpr const char* help_topic_names[] = {
    nullptr,
${name_rows}};
")
file(WRITE ${HEADER}.new "${header}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${HEADER}.new ${HEADER})
file(REMOVE ${HEADER}.new)

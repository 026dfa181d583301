#!/usr/bin/env python3
"""Lists the mutable data objects the program's code defines, from the core
library's object files of a build with debug information (build-optimised,
RelWithDebInfo):

  - every object symbol (objdump -t) in a writable data section: .bss,
    .data, .tbss, .tdata, but not .data.rel.ro, where the compiler puts
    constants that hold addresses;
  - less those the debug information declares const: a const object with a
    constructor (a const std::string, say) is written once at start-up, so
    it lies in a writable section all the same;
  - less what the compiler makes for itself: guard variables, vtables, type
    information, the exception personality references.

Program-wide names are those the linker sees from other files (global, weak
or unique); file-local ones are static or in an anonymous namespace,
function statics included.

    tools/mutable_names.py [BUILD_DIR]     (build-optimised unless given)

Prints one line per object, "program-wide" or "file-local", its source file
and its name, then the two counts."""
import pathlib
import re
import subprocess
import sys

build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-optimised")
objects = build / "CMakeFiles" / "marvelux_core.dir"
if not objects.is_dir():
    sys.exit(f"{objects}: no object files of the core library (build it first)")

# objdump -t: address, seven flag characters, section, size, name.
symbol_line = re.compile(r"^[0-9a-f]+ (.{7}) (\S+)\t[0-9a-f]+ (.*)$")
writable = re.compile(r"^\.(bss|data|tbss|tdata)")
compiler_made = re.compile(
    r"^(\.hidden DW\.ref\.|guard variable for |vtable for |typeinfo for |typeinfo name for |VTT for )")

# readelf --debug-dump=info: a line opening an entry, and one of its attributes.
entry_line = re.compile(r"^\s*<\d+><([0-9a-f]+)>: Abbrev Number: \d+ \((DW_TAG_\w+)\)")
attribute_line = re.compile(r"^\s*<[0-9a-f]+>\s+(DW_AT_\w+)\s*: (.*)$")


def variable_constness(obj):
    """Each variable name of the file's debug information: the set of
    whether its declarations are const (True), not (False), or both."""
    dump = subprocess.run(["readelf", "--debug-dump=info", str(obj)], capture_output=True, text=True).stdout
    entries = {}  # offset: [tag, {attribute: value}]
    current = None
    for line in dump.splitlines():
        m = entry_line.match(line)
        if m:
            current = entries.setdefault(int(m.group(1), 16), [m.group(2), {}])
            continue
        m = attribute_line.match(line)
        if m and current is not None:
            current[1][m.group(1)] = m.group(2)

    def is_const(type_ref, depth=0):
        m = re.search(r"<0x([0-9a-f]+)>", type_ref or "")
        if not m or depth > 20:
            return False
        tag, attributes = entries.get(int(m.group(1), 16), ("", {}))
        if tag == "DW_TAG_const_type":
            return True
        # Through typedefs, volatile and arrays to what is const, if anything.
        if tag in ("DW_TAG_typedef", "DW_TAG_volatile_type", "DW_TAG_array_type"):
            return is_const(attributes.get("DW_AT_type"), depth + 1)
        return False

    names = {}
    for tag, attributes in entries.values():
        if tag != "DW_TAG_variable" or "DW_AT_name" not in attributes or "DW_AT_type" not in attributes:
            continue
        name = attributes["DW_AT_name"].split(": ")[-1].strip()
        names.setdefault(name, set()).add(is_const(attributes["DW_AT_type"]))
    return names


def last_component(name):
    """"dot_glyph(int)::table" -> "table": what follows the last :: outside parentheses."""
    depth, start = 0, 0
    for i, ch in enumerate(name):
        if ch in "(<":
            depth += 1
        elif ch in ")>":
            depth -= 1
        elif depth == 0 and name.startswith("::", i):
            start = i + 2
    return name[start:]


counts = {"program-wide": 0, "file-local": 0}
for obj in sorted(objects.rglob("*.o")):
    table = subprocess.run(["objdump", "-t", "-C", str(obj)], capture_output=True, text=True, check=True).stdout
    source = str(obj.relative_to(objects))[: -len(".o")]
    constness = None
    for line in table.splitlines():
        m = symbol_line.match(line)
        if not m:
            continue
        flags, section, name = m.groups()
        if flags[6] != "O" or not writable.match(section) or section.startswith(".data.rel.ro"):
            continue
        if compiler_made.match(name):
            continue
        if constness is None:
            constness = variable_constness(obj)
        # Only a name that is const wherever the file declares it is left out.
        if constness.get(last_component(name)) == {True}:
            continue
        scope = "file-local" if flags[0] == "l" else "program-wide"
        counts[scope] += 1
        print(f"{scope}\t{source}\t{name}")
print(f"{counts['program-wide']} program-wide, {counts['file-local']} file-local")

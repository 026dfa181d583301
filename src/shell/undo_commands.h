// Undo and redo of whole commands: where a command as the user sees it
// begins and ends (a key's command; a line from Ins or Del to its Enter or
// Esc; a run of typing until another command), and Ctrl-Z and Ctrl-Y.
#pragma once

// Marks the start of a command unless one is going on.
void begin_command();
// The command going on is over: what it changed becomes a step.
void end_command();
// Ctrl-Z, Ctrl-Y.
void command_undo();
void command_redo();
// The history of a chart that has just been made (start-up).
void start_history();

// The settings dialog: edits a run of settings entries named by a help topic.
#pragma once

// Returns End (-0x4F) or Esc (0x1B), the key that closed the dialog.
int settings_dialog(int topic);

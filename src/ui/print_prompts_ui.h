// The editor's answers to what printing shows: the printer error in a
// message box and the banner of the status lines.
#pragma once

void install_print_prompts();

// The editor's answers to what printing shows and asks: the printer error
// and the pause before a sheet in message boxes, the banner and status
// lines, a waiting key to stop a page.
#pragma once

void install_print_prompts();

// The editor's answers to what printing shows and asks: the printer error
// and the pause before a sheet in message boxes, the banner and status
// lines, a waiting key to stop a page.
#pragma once

#include "print/print_prompts.h"

// The editor's prompts, for each print job it starts.
const print_prompts& editor_print_prompts();

// Printing the pages of a composed page image: one page, or strips of pages
// left to right, each from top to bottom, with the printer's set-up before
// and after. The screen's part (the pause before a sheet, a key that stops
// a page, the banner) goes through the print prompts the job is given.
#pragma once

#include "print/page_layout.h"
#include "print/print_prompts.h"

enum { MSG_PAGE_PAUSE = 0xBC };

// Every page of the image in doc.
void print_pages(const chart& doc, const page_plan& plan, const print_prompts& prompts);
// The same without the editor's prompts (a print made from the command line).
void print_pages(const chart& doc, const page_plan& plan);
// One page of the image: 1 printed, 0 refused, cancelled or failed (the
// printer error is shown then, and the page is left without its form feed).
int print_page(const chart& doc, int top, int left, int bottom, int right, int first, const print_prompts& prompts);

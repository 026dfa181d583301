// Soft font download: see soft_font.h.
#include "soft_font.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/dos_files.h"
#include "print/printer_output.h"


// Copies a font file to the printer unchanged, once per run for each distinct name, and records
// the name in a slot whose number is also the PCL font ID. Emptying the list makes every font
// count as not yet sent.
void soft_font_reset() { std::memset(printers.downloaded_fonts, 0, sizeof printers.downloaded_fonts); }

int download_font(const char* name, int force, const print_prompts& prompts) {
    char wanted[SOFT_FONT_NAME + 1];
    int n = 0;
    for (; n < SOFT_FONT_NAME && name[n]; ++n)
        wanted[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[n])));
    wanted[n] = 0;

    // Stops at the same name or at the first empty slot, which relies on used slots coming first.
    // A forced repeat finds its old slot and so keeps its font ID; with all ten taken by other
    // names, nothing is sent.
    int slot = 0;
    while (slot < SOFT_FONT_SLOTS && printers.downloaded_fonts[slot][0] &&
           std::strcmp(printers.downloaded_fonts[slot], wanted) != 0)
        ++slot;
    if (slot < SOFT_FONT_SLOTS && printers.downloaded_fonts[slot][0] && !force) return 1;
    if (slot == SOFT_FONT_SLOTS) return 0;

    FILE* file = nullptr;
    for (int attempt = 0; attempt < 5 && !file; ++attempt) file = dos_open_regular(wanted);
    if (!file) return 0;
    std::memcpy(printers.downloaded_fonts[slot], wanted, sizeof wanted);

    prompts.show_banner(1, "Downloading", "Character Font");
    char command[16];
    std::snprintf(command, sizeof command, "\x1B*c%dD", slot);
    printer_string(command);
    unsigned char buffer[512];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) printer_bytes(buffer, got);
    printer_string("\x1B*c5F");
    std::fclose(file);
    // A font the printer never got is sent again by the next job.
    if (!printer_send()) printers.downloaded_fonts[slot][0] = 0;
    prompts.show_banner(0, "", "");
    return 1;
}

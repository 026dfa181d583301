// The version has one place, PROGRAM_VERSION: the build's project version
// (which the package takes) and the manual page say the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "chart/settings.h"

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string program_version() {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", PROGRAM_VERSION / 100, PROGRAM_VERSION % 100);
    return text;
}

TEST(Version, TheBuildAndTheManualPageSayTheProgramsVersion) {
    EXPECT_EQ(contents(MARVELUX_BINARY_DIR "/version.txt"), program_version() + "\n");
    const std::string page = contents(MARVELUX_SOURCE_DIR "/doc/marvelux.1");
    const std::string title = page.substr(0, page.find('\n'));
    ASSERT_EQ(title.rfind(".TH MARVELUX 1 ", 0), 0u) << title;
    EXPECT_NE(title.find("\"MARVELUX " + program_version() + "\""), std::string::npos) << title;
}

}  // namespace

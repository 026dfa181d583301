// The paste scanner's promises (paste_scanner_checks.h) on every file of its
// fuzz corpus, cut anywhere, and on scripts drawn at random from the bytes
// that build markers.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/paste_scanner_checks.h"
#include "support/corpus_files.h"

namespace {

TEST(PasteScannerCorpus, PromisesHoldOnEveryCorpusFileCutAnywhere) {
    const std::vector<corpus_file> files = corpus_files("paste_scanner");
    for (const corpus_file& f : files)
        for (size_t n = 0; n <= f.bytes.size(); ++n)
            EXPECT_EQ(check_paste_scanner(f.bytes.data(), n), "") << f.name << " cut at " << n;
    EXPECT_GE(files.size(), 8u);
}

TEST(PasteScannerCorpus, PromisesHoldOnRandomScripts) {
    // Mostly the bytes of the markers, so that whole, cut, broken and
    // nested ones all come up often.
    const uint8_t alphabet[] = {0x1B, 0x1B, 0x1B, '[',  '[',  '2',  '2',  '0',  '0',  '0',  '1',  '~', '~',
                                'x',  ' ',  '\r', '\n', 0x07, 0x7F, 0xC3, 0xA9, 0xE2, 0x94, 0x80, 0xFF};
    std::mt19937 rng(0x50);
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> script(1, static_cast<uint8_t>(rng()));
        if (script[0] == PASTE_SCRIPT_LONG) script[0] = 0;  // long pieces only from the corpus: they are slow
        const int records = 1 + static_cast<int>(rng() % 16);
        for (int r = 0; r < records; ++r) {
            const int n = static_cast<int>(rng() % 32);
            script.push_back(paste_script_record(n, rng() % 2 == 0, rng() % 4 == 0, rng() % 4 == 0));
            for (int i = 0; i < n; ++i)
                script.push_back(rng() % 8 == 0 ? static_cast<uint8_t>(rng()) : alphabet[rng() % sizeof alphabet]);
        }
        ASSERT_EQ(check_paste_scanner(script.data(), script.size()), "") << "round " << round;
    }
}

}  // namespace

// The key decoder's promises (key_decoder_checks.h) on every file of its fuzz
// corpus, cut anywhere, and on scripts drawn at random from the bytes that
// build sequences.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/key_decoder_checks.h"
#include "support/corpus_files.h"

namespace {

TEST(KeyDecoderCorpus, PromisesHoldOnEveryCorpusFileCutAnywhere) {
    const std::vector<corpus_file> files = corpus_files("key_decoder");
    for (const corpus_file& f : files)
        for (size_t n = 0; n <= f.bytes.size(); ++n)
            EXPECT_EQ(check_key_decoder(f.bytes.data(), n), "") << f.name << " cut at " << n;
    EXPECT_GE(files.size(), 10u);
}

TEST(KeyDecoderCorpus, PromisesHoldOnRandomScripts) {
    // Mostly the bytes of mouse reports, keys and control strings, so that
    // whole, cut and broken ones all come up often.
    const uint8_t alphabet[] = {0x1B, 0x1B, 0x1B, '[',  '[',  '<', '<', 'M', 'm',  'M', ';', ';',
                                '0',  '1',  '3',  '5',  '6',  '9', '~', 'O', 'P',  'A', ']', '\\',
                                0x07, 0x06, 0x7F, 0xC3, 0xA9, 'x', ' ', '!', 0xFF, '\r'};
    std::mt19937 rng(0x7D);
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> script(1, static_cast<uint8_t>(rng() % 128));
        const int records = 1 + static_cast<int>(rng() % 12);
        for (int r = 0; r < records; ++r) {
            const int n = static_cast<int>(rng() % 32);
            script.push_back(key_script_record(static_cast<int>(rng() % 8), n));
            for (int i = 0; i < n; ++i)
                script.push_back(rng() % 8 == 0 ? static_cast<uint8_t>(rng()) : alphabet[rng() % sizeof alphabet]);
        }
        ASSERT_EQ(check_key_decoder(script.data(), script.size()), "") << "round " << round;
    }
}

}  // namespace

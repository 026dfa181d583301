// Writes the sample charts of data/ by running the program on their pictures.
// Usage: make_samples [checkout folder]
#include <cstdio>
#include <filesystem>
#include <string>

#include "sample_charts.h"

// Each chart is built in a scratch folder and copied into data/ only once its file exists there,
// so a failed import leaves the previous sample in place. A failure doesn't stop the remaining
// charts, but it makes the exit code 1.
int main(int argc, char** argv) {
    std::string checkout = argc > 1 ? argv[1] : MARVELUX_SOURCE_DIR;
    std::string data = checkout + "/data";
    std::string work = std::filesystem::temp_directory_path().string() + "/marvelux-samples";
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    std::filesystem::create_directories(work);
    int failed = 0;
    for (int i = 0; i < sample_chart_count; ++i) {
        const sample_chart& chart = sample_charts[i];
        std::string file = std::string(chart.name) + ".CHT";
        if (!make_sample_chart(work, chart)) {
            std::fprintf(stderr, "make_samples: %s was not written\n", file.c_str());
            failed = 1;
            continue;
        }
        // Without overwrite_existing, copy_file would report an error for a sample that is already
        // in data/.
        std::filesystem::copy_file(work + "/" + file, data + "/" + file,
                                   std::filesystem::copy_options::overwrite_existing);
        std::printf("%s/%s\n", data.c_str(), file.c_str());
    }
    std::filesystem::remove_all(work, ignored);
    return failed;
}

// Loading the picture module: see picture_module.h.
#include "print/picture_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "print/cairo/painter.h"
#include "print/export_drawing.h"

#ifndef MARVELUX_MODULE_DIR
#define MARVELUX_MODULE_DIR ""
#endif

namespace {

constexpr const char* kModuleName = "marvelux-cairo.so";

// The link is resolved to the program's real place: for /opt/x/bin/prog the folders are
// /opt/x/lib/marvelux, then /opt/x/bin. A link that cannot be read drops these two without
// throwing. The order here is the order of the search.
std::vector<std::filesystem::path> module_candidates() {
    std::vector<std::filesystem::path> folders;
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        folders.push_back(program.parent_path().parent_path() / "lib" / "marvelux");
        folders.push_back(program.parent_path());
    }
    if (*MARVELUX_MODULE_DIR) folders.emplace_back(MARVELUX_MODULE_DIR);
    return folders;
}

struct loaded_module {
    const picture_painter* painter = nullptr;
    std::string error;
};

// Only a missing file sends the search on to the next folder. The first file found decides: if it
// cannot be loaded, gives no painter or differs in version, its error is returned and later
// folders are not tried.
loaded_module load_module() {
    loaded_module loaded;
    std::string tried;
    for (const std::filesystem::path& folder : module_candidates()) {
        const std::filesystem::path file = folder / kModuleName;
        std::error_code failed;
        if (!std::filesystem::is_regular_file(file, failed)) {
            tried += (tried.empty() ? "" : ", ") + folder.string();
            continue;
        }
        // RTLD_NOW binds the module's symbols here, so an unresolved one fails the load instead of
        // a later paint call.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // dlerror clears its message when read, so it is called once; a null must not reach
            // the string addition.
            const char* why = dlerror();
            loaded.error = "cannot load " + file.string() + ": " + (why ? why : "unknown error");
            return loaded;
        }
        auto entry = reinterpret_cast<const picture_painter* (*)()>(dlsym(handle, PICTURE_PAINTER_SYMBOL));
        const picture_painter* painter = entry ? entry() : nullptr;
        if (!painter) {
            loaded.error = file.string() + " is no picture module";
            return loaded;
        }
        // Compared before a paint function is called, since those calls rely on both sides
        // agreeing on the table.
        if (painter->version != PICTURE_PAINTER_VERSION) {
            loaded.error = file.string() + " is a picture module of another build";
            return loaded;
        }
        loaded.painter = painter;  // kept loaded until the program ends
        return loaded;
    }
    loaded.error = std::string("PDF and PNG pictures need ") + kModuleName + ", which is in none of: " + tried;
    return loaded;
}

}  // namespace

const picture_painter* picture_module(std::string& error) {
    // The static runs the search once, at the first call, and keeps a failure too: a module
    // installed later is not found until the program restarts. Each failing call gets the kept
    // reason again.
    static const loaded_module module = load_module();
    if (!module.painter) error = module.error;
    return module.painter;
}

namespace {

void append_bytes(void* closure, const char* bytes, size_t length) { static_cast<std::string*>(closure)->append(bytes, length); }

// A painter called with the program's string for its bytes and a buffer
// for its reason.
template <class Paint>
bool painted(std::string& bytes, std::string& error, Paint paint) {
    bytes.clear();
    const picture_painter* painter = picture_module(error);
    if (!painter) return false;
    // Zeroed, so that a painter failing without a reason leaves an empty text and the general
    // message is used.
    char reason[512] = {};
    const picture_out out = {append_bytes, &bytes, reason, sizeof reason};
    if (paint(*painter, out)) return true;
    error = reason[0] ? reason : "the picture could not be painted";
    // The painter may have appended part of the picture before it failed.
    bytes.clear();
    return false;
}

}  // namespace

bool drawing_as_pdf(const drawing& d, std::string& bytes, std::string& error) {
    return painted(bytes, error, [&](const picture_painter& p, const picture_out& out) { return p.pdf(d, out); });
}

bool drawing_as_png(const drawing& d, double scale, std::string& bytes, std::string& error) {
    return painted(bytes, error, [&](const picture_painter& p, const picture_out& out) { return p.png(d, scale, out); });
}

bool drawings_as_pdf(const std::vector<document_page>& pages, std::string& bytes, std::string& error) {
    return painted(bytes, error,
                   [&](const picture_painter& p, const picture_out& out) { return p.pdf_pages(pages, out); });
}

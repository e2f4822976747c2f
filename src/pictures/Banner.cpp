// SPDX-License-Identifier: MIT
#include "pictures/Banner.h"

#include <QFile>

#include <dlfcn.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace Banner {

namespace {

// libjpeg is loaded when the banner is first decoded, not at start-up: only
// the information dialog shows a JPEG, and most runs never open it. The
// library's file is the one whose interface the header describes.
static_assert(JPEG_LIB_VERSION == 62, "the library is loaded by the file name of the version 6b interface");
constexpr const char *kLibrary = "libjpeg.so.62";

// The libjpeg functions the decoder calls, from the loaded library.
struct Jpeg
{
    decltype(&jpeg_std_error) stdError = nullptr;
    decltype(&jpeg_CreateDecompress) createDecompress = nullptr;
    decltype(&jpeg_mem_src) memSrc = nullptr;
    decltype(&jpeg_read_header) readHeader = nullptr;
    decltype(&jpeg_start_decompress) startDecompress = nullptr;
    decltype(&jpeg_read_scanlines) readScanlines = nullptr;
    decltype(&jpeg_finish_decompress) finishDecompress = nullptr;
    decltype(&jpeg_destroy_decompress) destroyDecompress = nullptr;
};

template<typename Function>
bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Loaded once and kept. Null where the library or one of its functions is
// missing; the banner is then empty, as for a damaged file.
const Jpeg *jpeg()
{
    static const std::unique_ptr<const Jpeg> loaded = []() -> std::unique_ptr<const Jpeg> {
        void *library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        auto functions = std::make_unique<Jpeg>();
        if (!resolve(library, "jpeg_std_error", functions->stdError)
            || !resolve(library, "jpeg_CreateDecompress", functions->createDecompress)
            || !resolve(library, "jpeg_mem_src", functions->memSrc)
            || !resolve(library, "jpeg_read_header", functions->readHeader)
            || !resolve(library, "jpeg_start_decompress", functions->startDecompress)
            || !resolve(library, "jpeg_read_scanlines", functions->readScanlines)
            || !resolve(library, "jpeg_finish_decompress", functions->finishDecompress)
            || !resolve(library, "jpeg_destroy_decompress", functions->destroyDecompress))
            return nullptr;
        return functions;
    }();
    return loaded.get();
}

// Pictures larger than this are not ours: refuse them before allocating.
constexpr JDIMENSION kMaxSide = 4096;

struct ErrorManager
{
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

[[noreturn]] void leaveOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->escape, 1);
}

// Counts warnings as libjpeg's own handler would, but prints nothing.
void keepQuiet(j_common_ptr info, int level)
{
    if (level < 0)
        ++info->err->num_warnings;
}

// Decodes into *out; the caller owns it, so nothing local to this function
// is changed between setjmp and longjmp.
bool decodeInto(const Jpeg &lib, const QByteArray &data, QImage *out)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = lib.stdError(&errors.manager);
    errors.manager.error_exit = leaveOnError;
    errors.manager.emit_message = keepQuiet;
    if (setjmp(errors.escape)) {
        lib.destroyDecompress(&info);
        return false;
    }
    // What the header's jpeg_create_decompress stands for.
    lib.createDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
    lib.memSrc(&info, reinterpret_cast<const unsigned char *>(data.constData()), static_cast<unsigned long>(data.size()));
    lib.readHeader(&info, TRUE);
    info.out_color_space = JCS_RGB;
    lib.startDecompress(&info);
    if (info.output_components != 3 || info.output_width > kMaxSide || info.output_height > kMaxSide) {
        lib.destroyDecompress(&info);
        return false;
    }
    *out = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->scanLine(int(info.output_scanline));
        lib.readScanlines(&info, &row, 1);
    }
    lib.finishDecompress(&info);
    // A truncated or corrupt scan is only a warning to libjpeg; to us the
    // picture is damaged.
    const bool intact = errors.manager.num_warnings == 0;
    lib.destroyDecompress(&info);
    return intact;
}

} // namespace

QImage decodeJpeg(const QByteArray &data)
{
    const Jpeg *lib = jpeg();
    if (data.isEmpty() || !lib)
        return {};
    QImage image;
    if (!decodeInto(*lib, data, &image))
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage picture()
{
    QFile file(QStringLiteral(":/pictures/banner.jpg"));
    return file.open(QIODevice::ReadOnly) ? decodeJpeg(file.readAll()) : QImage();
}

} // namespace Banner

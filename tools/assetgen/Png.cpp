// Png: the picture written through libpng, as 8-bit red, green, blue and alpha.
#include "Png.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

// Red, green, blue and alpha per pixel, a clear pixel all zero.
static std::vector<png_byte> rgbaRow(const Image& picture, int y) {
    std::vector<png_byte> row;
    row.reserve(static_cast<size_t>(picture.width()) * 4);
    for (int x = 0; x < picture.width(); ++x) {
        const Colour c = picture.at(x, y);
        const bool clear = picture.isClear(x, y);
        row.push_back(static_cast<png_byte>(clear ? 0 : c.r));
        row.push_back(static_cast<png_byte>(clear ? 0 : c.g));
        row.push_back(static_cast<png_byte>(clear ? 0 : c.b));
        row.push_back(static_cast<png_byte>(clear ? 0 : 255));
    }
    return row;
}

// libpng reports a failure by jumping back to the setjmp in writePng.
static bool writePng(const Image& picture, FILE* file) {
    // The null arguments keep libpng's default handlers, so an error ends in a jump to the setjmp
    // below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // A null png gives a null info, so the one test below covers the failure of either call.
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Everything with a destructor is built before setjmp, because a jump back skips the
    // destructors of objects created after it.
    std::vector<std::vector<png_byte>> rows;
    for (int y = 0; y < picture.height(); ++y) {
        rows.push_back(rgbaRow(picture, y));
    }
    // libpng keeps only these pointers, so rows must stay alive and unchanged until png_write_png
    // returns.
    std::vector<png_bytep> rowPointers;
    for (std::vector<png_byte>& row : rows) {
        rowPointers.push_back(row.data());
    }
    // The direct call returns 0 and goes on; after an error control comes back here with a
    // non-zero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()), static_cast<png_uint_32>(picture.height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rowPointers.data());
    // Writes header, rows and end in one call, so the size and the row pointers must be set by
    // now.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool savePng(const Image& picture, const std::string& path) {
    FILE* const file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = writePng(picture, file);
    // The close comes first so that it runs even after a failed write, and an error in flushing
    // the last bytes counts as failure.
    return std::fclose(file) == 0 && written;
}

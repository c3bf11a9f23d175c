/*
 * Turns PNG files into pixels in memory and back, and cuts and shrinks the pictures held there. A
 * picture is read in one of two ways: stb_image decodes it whole into an `Image`, or `PngRows`
 * takes its rows from libpng in order. Both give RGBA, hold a picture to the same largest number
 * of pixels and report failure as `ImageError`. libpng reports errors by a long jump, which
 * `PngRows` turns into an exception in whichever of its functions called the library.
 */
#include "engine/render/Image.h"

#include <fmt/format.h>
#include <png.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/storage/Files.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <string>

namespace engine {
namespace {

// The most pixels that a picture may have to be decoded: four times the largest page the app ships. A file of a few
// kilobytes can hold a picture of gigabytes, which would take all the memory there is.
constexpr std::int64_t MAX_DECODED_PIXELS = std::int64_t{4096} * 4096;

} // namespace

// The vector fills itself with zeros, so a new picture starts clear; `Cut` counts on that for the
// parts it does not copy.
Image::Image(int width, int height, PixelFormat format)
    : width(width),
      height(height),
      format(format),
      pixels(static_cast<std::size_t>(width) * height * BytesPerPixel(format)) {}

// `x` and `y` must lie within the picture. In an RGBA picture 10 pixels wide, x = 3 and y = 2 give
// the 4 bytes from (2 * 10 + 3) * 4 = 92. The view lasts only until `pixels` is resized or
// destroyed.
std::span<std::uint8_t> Image::Pixel(int x, int y) {
    auto size = BytesPerPixel(format);
    return std::span(pixels).subspan((static_cast<std::size_t>(y) * width + x) * size, size);
}

std::span<const std::uint8_t> Image::Pixel(int x, int y) const {
    auto size = BytesPerPixel(format);
    return std::span(pixels).subspan((static_cast<std::size_t>(y) * width + x) * size, size);
}

Image Image::DecodePng(std::span<const std::uint8_t> bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const auto size = static_cast<int>(bytes.size());
    // Reads only the header, so that the size can be judged before memory is set aside for the
    // pixels.
    if (stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) == 0)
        throw ImageError(fmt::format("not a picture: {}", stbi_failure_reason()));
    if (std::int64_t{width} * height > MAX_DECODED_PIXELS)
        throw ImageError(fmt::format("a picture of {} x {} pixels is larger than any the app decodes", width, height));
    // The 4 asks for RGBA whatever the file holds, while `channels` receives the file's own count
    // and so cannot size the copy below.
    auto* data = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (data == nullptr)
        throw ImageError(fmt::format("not a picture: {}", stbi_failure_reason()));
    Image image(width, height, PixelFormat::Rgba8);
    std::copy_n(data, image.pixels.size(), image.pixels.begin());
    stbi_image_free(data);
    return image;
}

Image Image::LoadPng(const std::filesystem::path& path) {
    std::optional<std::string> bytes;
    // `ReadFile` can fail by throwing or by returning nothing; both become an `ImageError`, so
    // that callers have one type to catch.
    try {
        bytes = ReadFile(path);
    } catch (const FileError& error) {
        throw ImageError(error.what());
    }
    if (!bytes)
        throw ImageError(fmt::format("no picture at {}", path.string()));
    try {
        return DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    } catch (const ImageError& error) {
        throw ImageError(fmt::format("{}: {}", path.string(), error.what()));
    }
}

void Image::SavePng(const std::filesystem::path& path) const {
    auto channels = BytesPerPixel(format);
    // An Alpha8 picture is written as grey, and `LoadPng` brings it back as opaque RGBA.
    if (Empty() || stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels) == 0)
        throw ImageError(fmt::format("cannot write the picture {}", path.string()));
}

Image Image::Cut(glm::ivec4 rect) const {
    Image cut(std::max(rect.z, 0), std::max(rect.w, 0), format);
    const int channels = BytesPerPixel(format);
    // A cut at x = -2, 5 wide, from a picture 10 wide has left = 0 and right = 3: three pixels are
    // copied, starting at column left - rect.x = 2 of the cut. Holding `right` to at least `left`
    // keeps the count from going negative.
    const int left = std::clamp(rect.x, 0, width);
    const int right = std::clamp(rect.x + rect.z, left, width);
    for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.w, height); ++y)
        std::copy_n(
            pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + left) * channels, (right - left) * channels,
            cut.pixels.begin() + (static_cast<std::ptrdiff_t>(y - rect.y) * cut.width + left - rect.x) * channels);
    return cut;
}

Image Image::Halved() const {
    Image half(std::max(1, width / 2), std::max(1, height / 2), format);
    const auto row = static_cast<std::size_t>(width) * BytesPerPixel(format);
    const auto halfRow = static_cast<std::size_t>(half.width) * BytesPerPixel(format);
    const std::span<const std::uint8_t> all(pixels);
    for (int y = 0; y < half.height; ++y) {
        // With an odd height such as 5, rows 0 to 3 make two rows and the last is left out. A
        // picture one pixel high has its single row averaged with itself, which is what the clamps
        // are for.
        const auto y0 = static_cast<std::size_t>(std::min(2 * y, height - 1));
        const auto y1 = static_cast<std::size_t>(std::min(2 * y + 1, height - 1));
        HalveRows(all.subspan(y0 * row, row), all.subspan(y1 * row, row), width, format,
                  std::span(half.pixels).subspan(static_cast<std::size_t>(y) * halfRow, halfRow));
    }
    return half;
}

void Image::HalveRows(std::span<const std::uint8_t> top, std::span<const std::uint8_t> bottom, int width,
                      PixelFormat format, std::span<std::uint8_t> out) {
    const int channels = BytesPerPixel(format);
    const int half = std::max(1, width / 2);
    for (int x = 0; x < half; ++x) {
        const auto x0 = static_cast<std::size_t>(std::min(2 * x, width - 1) * channels);
        const auto x1 = static_cast<std::size_t>(std::min(2 * x + 1, width - 1) * channels);
        // Adding 2 rounds to the nearest: 1, 1, 1 and 0 give 5 / 4 = 1, not 0. The sum is at most
        // 1022, so the result fits a byte.
        for (int i = 0; i < channels; ++i)
            out[static_cast<std::size_t>(x * channels + i)] =
                static_cast<std::uint8_t>((top[x0 + i] + top[x1 + i] + bottom[x0 + i] + bottom[x1 + i] + 2) / 4);
    }
}

/// The reader's own state, and where a failure inside the library returns to with its message.
struct PngRows::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // A view of the caller's bytes, which must stay in place until the last row is read.
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    // Set by the constructor and again by each `Read`, since a jump is valid only while the
    // function that called `setjmp` is still running.
    std::jmp_buf failed;
    char message[256] = {};
};

namespace {

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto& state = *static_cast<PngRows::State*>(png_get_io_ptr(png));
    // `at` never passes the end, so the subtraction cannot wrap. With 100 bytes and `at` = 96, a
    // request for 8 finds 4 left and fails; `png_error` does not return.
    if (state.bytes.size() - state.at < count)
        png_error(png, "the file ends early");
    std::copy_n(state.bytes.begin() + static_cast<std::ptrdiff_t>(state.at), count, out);
    state.at += count;
}

// libpng needs its error handler never to return. The message is copied before the jump, cut to
// 255 characters if longer.
[[noreturn]] void Failed(png_structp png, png_const_charp message) {
    auto& state = *static_cast<PngRows::State*>(png_get_error_ptr(png));
    std::snprintf(state.message, sizeof state.message, "%s", message);
    std::longjmp(state.failed, 1);
}

void Warned(png_structp, png_const_charp) {}

} // namespace

PngRows::PngRows(std::span<const std::uint8_t> bytes) : _state(new State) {
    _state->bytes = bytes;
    // A constructor that throws runs no destructor, so each failure in here frees the state, and
    // what libpng has made by then, by hand.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        delete _state;
        throw ImageError("not a picture: not a PNG file");
    }
    _state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, _state, &Failed, &Warned);
    if (_state->png != nullptr)
        _state->info = png_create_info_struct(_state->png);
    if (_state->info == nullptr) {
        png_destroy_read_struct(&_state->png, nullptr, nullptr);
        delete _state;
        throw ImageError("not a picture: out of memory");
    }
    // Errors inside libpng from here on come back to this branch. The message is copied out before
    // the state that holds it is deleted.
    if (setjmp(_state->failed) != 0) {
        const std::string message = _state->message;
        png_destroy_read_struct(&_state->png, &_state->info, nullptr);
        delete _state;
        throw ImageError("not a picture: " + message);
    }
    png_set_read_fn(_state->png, _state, &ReadBytes);
    png_read_info(_state->png, _state->info);
    // Whatever the file holds, the rows come as eight bits of red, green, blue and alpha.
    png_set_expand(_state->png);
    png_set_strip_16(_state->png);
    png_set_gray_to_rgb(_state->png);
    // Adds opaque alpha where the file has none. Like the other conversions, it must be asked for
    // before `png_read_update_info`, which works out the row layout from them.
    png_set_filler(_state->png, 0xff, PNG_FILLER_AFTER);
    _interlaced = png_set_interlace_handling(_state->png) > 1;
    png_read_update_info(_state->png, _state->info);
    _size = {static_cast<int>(png_get_image_width(_state->png, _state->info)),
             static_cast<int>(png_get_image_height(_state->png, _state->info))};
    if (std::int64_t{_size.x} * _size.y > MAX_DECODED_PIXELS) {
        png_destroy_read_struct(&_state->png, &_state->info, nullptr);
        delete _state;
        throw ImageError(
            fmt::format("a picture of {} x {} pixels is larger than any the app decodes", _size.x, _size.y));
    }
    // `Read` hands libpng a place for each row without its length, so a longer row would overrun
    // the buffer. The error jumps to the branch above, which cleans up.
    if (png_get_rowbytes(_state->png, _state->info) != static_cast<std::size_t>(_size.x) * 4)
        png_error(_state->png, "its rows are not RGBA");
}

PngRows::~PngRows() {
    png_destroy_read_struct(&_state->png, &_state->info, nullptr);
    delete _state;
}

void PngRows::Read(std::span<std::uint8_t> out, int rows) {
    const auto row = static_cast<std::size_t>(_size.x) * 4;
    if (rows < 0 || _read + rows > _size.y || out.size() < row * static_cast<std::size_t>(rows))
        throw ImageError("not a picture: rows asked for beyond its end");
    // The constructor's jump point ended when it returned, so a new one is set. The state is left
    // for the destructor to free.
    if (setjmp(_state->failed) != 0)
        throw ImageError(std::string("not a picture: ") + _state->message);
    for (int y = 0; y < rows; ++y)
        png_read_row(_state->png, out.data() + static_cast<std::size_t>(y) * row, nullptr);
    _read += rows;
}

} // namespace engine

/*
 * Turns an image file into rows of R, G, B, A bytes by one of two routes. With libdeflate built
 * in, Load tries Direct, which checks the PNG header, joins the compressed chunks, inflates them
 * and has Unfilter rebuild each row from the one above. What Direct declines goes to ThroughSdl,
 * which copies a decoded surface. The error text steers between them: empty pixels without an
 * error let the second route try, empty pixels with one end the load.
 */
#include "engine/render/PngDecoder.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <vector>

#if TAVRINE_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrine {

namespace {
PngDecoder::Pixels ThroughSdl(const std::string& file, std::string& error) {
    PngDecoder::Pixels out;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        error = IMG_GetError();
        return out;
    }
    // RGBA32 means the byte order R, G, B, A on any machine. A surface already in it is used as it
    // is, so rgba and raw may be the same surface.
    SDL_Surface* rgba = raw->format->format == SDL_PIXELFORMAT_RGBA32
                            ? raw
                            : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    // This also frees raw when the conversion failed and rgba is null; a shared surface is freed
    // after the copy instead.
    if (rgba != raw) SDL_FreeSurface(raw);
    if (!rgba) {
        error = SDL_GetError();
        return out;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.stride = static_cast<size_t>(rgba->w) * 4;
    out.data.reset(new uint8_t[out.stride * rgba->h]);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data.get() + y * out.stride, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    out.stride);
    SDL_FreeSurface(rgba);
    return out;
}

#if TAVRINE_HAVE_LIBDEFLATE
uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

#if defined(__SSE2__)
// Widens four bytes to 16-bit lanes, with room for sums and negative differences. The memcpy
// allows any alignment, which the filter byte before each row makes necessary.
__m128i Load4(const uint8_t* p) {
    int v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}
// The pack saturates rather than wraps, so callers must bring the lanes to 0..255 beforehand.
void Store4(uint8_t* p, __m128i v) {
    const int out = _mm_cvtsi128_si32(_mm_packus_epi16(v, v));
    std::memcpy(p, &out, 4);
}
__m128i Abs16(__m128i v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

// Four-byte pixels one at a time in 16-bit lanes: each depends on the one before it.
void RowRgba(uint8_t* p, const uint8_t* up, size_t rowBytes, int filter) {
    // Filters add modulo 256: 200 + 100 = 300 is masked to 44.
    const __m128i mask = _mm_set1_epi16(0xff);
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (size_t i = 0; i < rowBytes; i += 4) {
        const __m128i x = Load4(p + i), b = Load4(up + i);
        __m128i v;
        if (filter == 1) {
            v = _mm_and_si128(_mm_add_epi16(x, a), mask);
        } else if (filter == 3) {
            // The lanes keep the ninth bit of a + b, as the filter needs: (255 + 253) >> 1 is 254.
            v = _mm_and_si128(_mm_add_epi16(x, _mm_srli_epi16(_mm_add_epi16(a, b), 1)), mask);
        } else {
            // With p = a + b - c, the distance p - a is b - c, p - b is a - c and p - c is a + b -
            // 2c, so p itself is not computed.
            const __m128i pa = Abs16(_mm_sub_epi16(b, c)), pb = Abs16(_mm_sub_epi16(a, c));
            const __m128i pc = Abs16(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
            // a when pa <= pb and pa <= pc, else b when pb <= pc, else c.
            const __m128i useA = _mm_andnot_si128(
                _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc)), _mm_set1_epi16(-1));
            const __m128i useB = _mm_andnot_si128(_mm_cmpgt_epi16(pb, pc), _mm_set1_epi16(-1));
            const __m128i bc = _mm_or_si128(_mm_and_si128(useB, b), _mm_andnot_si128(useB, c));
            const __m128i pred = _mm_or_si128(_mm_and_si128(useA, a), _mm_andnot_si128(useA, bc));
            v = _mm_and_si128(_mm_add_epi16(x, pred), mask);
        }
        Store4(p + i, v);
        // The decoded pixel, not the filtered one, is the left neighbour of the next, and the
        // pixel above becomes its upper left.
        a = v;
        c = b;
    }
}
#endif

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12, p is 18 and the distances are 8, 2 and 6, so b is taken.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// Undoes the per-row filters in place; bpp is 4 (RGBA) or 3 (RGB). False on an unknown filter.
bool Unfilter(uint8_t* data, int width, int height, int bpp) {
    const size_t rowBytes = static_cast<size_t>(width) * bpp, stride = rowBytes + 1;
    // The row above the first one counts as all zeros.
    std::vector<uint8_t> zeros(rowBytes, 0);
    const uint8_t* up = zeros.data();
    for (int y = 0; y < height; ++y) {
        uint8_t* row = data + y * stride;
        const uint8_t filter = row[0];
        uint8_t* p = row + 1;
        if (filter > 4) return false;
#if defined(__SSE2__)
        // Filter 2 reads only the row above, not the pixel to the left, so it stays with the plain
        // loop below.
        if (bpp == 4 && (filter == 1 || filter == 3 || filter == 4)) {
            RowRgba(p, up, rowBytes, filter);
            up = p;
            continue;
        }
#endif
        switch (filter) {
        case 1:
            // The first pixel has no left neighbour, which counts as zero, so it is already right.
            for (size_t i = bpp; i < rowBytes; ++i)
                p[i] = static_cast<uint8_t>(p[i] + p[i - bpp]);
            break;
        case 2:
            for (size_t i = 0; i < rowBytes; ++i)
                p[i] = static_cast<uint8_t>(p[i] + up[i]);
            break;
        case 3:
            for (int i = 0; i < bpp; ++i)
                p[i] = static_cast<uint8_t>(p[i] + (up[i] >> 1));
            for (size_t i = bpp; i < rowBytes; ++i)
                p[i] = static_cast<uint8_t>(p[i] + ((p[i - bpp] + up[i]) >> 1));
            break;
        case 4:
            // With left and upper left both zero the Paeth choice comes out as the byte above.
            for (int i = 0; i < bpp; ++i)
                p[i] = static_cast<uint8_t>(p[i] + up[i]);
            for (size_t i = bpp; i < rowBytes; ++i)
                p[i] = static_cast<uint8_t>(p[i] + Paeth(p[i - bpp], up[i], up[i - bpp]));
            break;
        default:
            break;
        }
        up = p;
    }
    return true;
}

// 8-bit RGBA or RGB, not interlaced; anything else returns empty with no error set.
PngDecoder::Pixels Direct(const std::string& file, std::string& error) {
    PngDecoder::Pixels out;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return out;
    std::vector<uint8_t> bytes;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0) {
            bytes.resize(static_cast<size_t>(size));
            std::rewind(f);
            if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
        }
    }
    std::fclose(f);
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the signature (8) and a whole IHDR chunk (25), so the header reads below stay
    // inside. A failed read left bytes empty and ends here too.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0) return out;
    const uint8_t* ihdr = bytes.data() + 8;
    if (Be32(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0) return out;
    const uint32_t w = Be32(ihdr + 8), h = Be32(ihdr + 12);
    const int depth = ihdr[16], colour = ihdr[17], interlace = ihdr[20];
    // The size limit keeps stride * h near 1 GiB at most, and the dimensions fit an int.
    if (depth != 8 || (colour != 6 && colour != 2) || interlace != 0 || w == 0 || h == 0 || w > 16384 ||
        h > 16384)
        return out;
    const int bpp = colour == 6 ? 4 : 3;
    // The image data chunks, joined in place (the chunk headers between them are overwritten).
    size_t pos = 8, joined = 0;
    uint8_t* z = bytes.data();
    while (pos + 12 <= bytes.size()) {
        const uint32_t len = Be32(&bytes[pos]);
        // The loop condition guarantees the 12 bytes of length, type and checksum, so this
        // subtraction cannot wrap, while adding len to pos could.
        if (len > bytes.size() - pos - 12) break;
        const uint8_t* type = &bytes[pos + 4];
        if (std::memcmp(type, "IDAT", 4) == 0) {
            // The ranges may overlap, hence memmove. The joined data never reaches past the chunk
            // being read, so later chunks are still intact.
            std::memmove(z + joined, &bytes[pos + 8], len);
            joined += len;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        pos += 12 + static_cast<size_t>(len);
    }
    const size_t stride = static_cast<size_t>(w) * bpp + 1;
    std::unique_ptr<uint8_t[]> data(new uint8_t[stride * h]);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    size_t got = 0;
    const auto result = d ? libdeflate_zlib_decompress(d, z, joined, data.get(), stride * h, &got)
                          : LIBDEFLATE_INSUFFICIENT_SPACE;
    if (d) libdeflate_free_decompressor(d);
    // The size must match exactly: the buffer is not cleared when allocated, and a short stream
    // would leave bytes unset.
    if (result != LIBDEFLATE_SUCCESS || got != stride * h ||
        !Unfilter(data.get(), static_cast<int>(w), static_cast<int>(h), bpp)) {
        error = "the image data is damaged";
        return out;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    if (bpp == 4) {
        // The inflated buffer is handed over without a copy, filter bytes included; the offset of
        // 1 steps over them.
        out.data = std::move(data);
        out.stride = stride;
        out.offset = 1;
        return out;
    }
    // RGB: widened to RGBA, opaque.
    out.stride = static_cast<size_t>(w) * 4;
    out.data.reset(new uint8_t[out.stride * h]);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* s = data.get() + y * stride + 1;
        uint8_t* o = out.data.get() + y * out.stride;
        for (uint32_t x = 0; x < w; ++x, s += 3, o += 4)
            o[0] = s[0], o[1] = s[1], o[2] = s[2], o[3] = 255;
    }
    return out;
}
#endif
} // namespace

PngDecoder::Pixels PngDecoder::Load(const std::string& file, std::string& error) {
#if TAVRINE_HAVE_LIBDEFLATE
    Pixels p = Direct(file, error);
    // The error must come in empty: leftover text would end the load here, before SDL_image has
    // its turn.
    if (p || !error.empty()) return p;
#endif
    return ThroughSdl(file, error);
}

} // namespace tavrine

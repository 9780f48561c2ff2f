#pragma once

#include <span>
#include <string>

#include "tables/nrbf/NrbfGraph.h"

namespace tavrine::nrbf {

// Reads one serialized object graph. Never reads outside `bytes`: every length is checked against
// the bytes left, nesting is bounded, and any fault stops the read with a message naming the byte.
class NrbfReader {
public:
    static constexpr int kMaxDepth = 64;

    // False with `error` set when the stream is malformed or truncated. The graph points into
    // `bytes`, which must outlive it.
    static bool Read(std::span<const uint8_t> bytes, Graph& graph, std::string& error);
};

} // namespace tavrine::nrbf

#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/Renderer.h"

// A frame's drawing held back until it is presented: the clears and quads as they were
// asked for, in order. A frame whose list repeats the one last presented would put the
// same pixels on screen, so a window can keep what it shows instead of drawing and
// presenting it again (an idle menu does nothing else sixty times a second).
namespace platform {

class DrawList {
public:
    enum class Kind : uint8_t { Clear, Quads, Indexed };
    struct Command {
        Kind kind = Kind::Clear;
        Texture* texture = nullptr;
        // Unique for every texture ever made: a texture made where a dropped one lived
        // must not pass for it.
        uint64_t textureSerial = 0;
        uint32_t colour = 0;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    void clear(uint32_t colour);
    void quads(Texture* texture, uint64_t serial, const ScreenVertex* corners, int quadCount);
    void indexed(Texture* texture, uint64_t serial, const ScreenVertex* vertices, int vertexCount,
        const uint16_t* indices, int indexCount);

    // Commands recorded and not yet drawn, from `firstPending()` to `size()`.
    size_t firstPending() const { return drawn; }
    size_t size() const { return commands.size(); }
    const Command& at(size_t i) const { return commands[i]; }
    const ScreenVertex* verticesOf(const Command& c) const { return vertices.data() + c.firstVertex; }
    const uint16_t* indicesOf(const Command& c) const { return indices.data() + c.firstIndex; }
    // The pending commands were drawn: what is drawn now is no longer only the shown list.
    void markDrawn() { drawn = commands.size(); }

    // True when nothing of this frame was drawn yet, it starts by clearing the whole frame
    // (so nothing earlier shows through) and it repeats the last presented list exactly.
    bool repeatsShown() const;
    // The frame was presented: its list is now the shown one.
    void presented();
    // The frame repeated the shown one and was not drawn: start the next one.
    void dropFrame();

private:
    void add(const Command& command);

    std::vector<Command> commands;
    std::vector<ScreenVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<Command> shownCommands;
    std::vector<ScreenVertex> shownVertices;
    std::vector<uint16_t> shownIndices;
    bool hasShown = false;
    // Every command so far equals the shown list's command at the same place.
    bool sameSoFar = true;
    size_t drawn = 0;
};

} // namespace platform

/*
 * Records each frame's clears and textured draws into command, vertex and index arrays, and checks
 * each command against the one at the same place in the last presented frame as it is added.
 * clear, quads and indexed append their data and then pass a command to add, which keeps
 * sameSoFar. repeatsShown reads that flag. Each frame should end in presented or dropFrame, since
 * nothing else empties the recording.
 */
#include "engine/platform/DrawList.h"

#include <cstring>
#include <utility>

namespace platform {
namespace {

// memcmp must not be given a null pointer even for no bytes, and an empty vector's data()
// may be one.
template <typename T> bool sameItems(const T* a, const T* b, uint32_t count)
{
    return count == 0 || std::memcmp(a, b, count * sizeof(T)) == 0;
}

bool sameCommand(const DrawList::Command& a, const DrawList::Command& b)
{
    // The texture pointer and the offsets are not compared: the serial tells textures apart, and
    // add compares the vertex and index contents.
    return a.kind == b.kind && a.textureSerial == b.textureSerial && a.colour == b.colour
        && a.vertexCount == b.vertexCount && a.indexCount == b.indexCount;
}

} // namespace

void DrawList::add(const Command& command)
{
    // Compared as recorded, while the data is warm: bitwise, so a float that only looks
    // the same (-0 and 0) costs a redraw, never a stale picture.
    if (sameSoFar) {
        const size_t at = commands.size();
        // Once false it stays false until dropFrame, so later commands skip the comparison; before
        // anything is shown, no frame can match.
        sameSoFar = hasShown && at < shownCommands.size() && sameCommand(command, shownCommands[at]);
        if (sameSoFar) {
            const Command& shown = shownCommands[at];
            sameSoFar = sameItems(vertices.data() + command.firstVertex, shownVertices.data() + shown.firstVertex,
                            command.vertexCount)
                && sameItems(
                    indices.data() + command.firstIndex, shownIndices.data() + shown.firstIndex, command.indexCount);
        }
    }
    commands.push_back(command);
}

void DrawList::clear(uint32_t colour)
{
    Command c;
    c.kind = Kind::Clear;
    c.colour = colour;
    // A clear has no vertices or indices, so add's content check compares nothing.
    c.firstVertex = uint32_t(vertices.size());
    c.firstIndex = uint32_t(indices.size());
    add(c);
}

void DrawList::quads(Texture* texture, uint64_t serial, const ScreenVertex* corners, int quadCount)
{
    Command c;
    c.kind = Kind::Quads;
    c.texture = texture;
    c.textureSerial = serial;
    c.firstVertex = uint32_t(vertices.size());
    c.vertexCount = uint32_t(4 * quadCount);
    c.firstIndex = uint32_t(indices.size());
    // Appended before add, which compares the range just added; quadCount 3 gives 12 vertices and
    // no indices.
    vertices.insert(vertices.end(), corners, corners + 4 * quadCount);
    add(c);
}

void DrawList::indexed(Texture* texture, uint64_t serial, const ScreenVertex* vertexData, int vertexCount,
    const uint16_t* indexData, int indexCount)
{
    Command c;
    c.kind = Kind::Indexed;
    c.texture = texture;
    c.textureSerial = serial;
    c.firstVertex = uint32_t(vertices.size());
    c.vertexCount = uint32_t(vertexCount);
    c.firstIndex = uint32_t(indices.size());
    c.indexCount = uint32_t(indexCount);
    vertices.insert(vertices.end(), vertexData, vertexData + vertexCount);
    indices.insert(indices.end(), indexData, indexData + indexCount);
    add(c);
}

bool DrawList::repeatsShown() const
{
    // Equal sizes matter because a frame matching only a shorter prefix would leave later shown
    // commands undrawn.
    return sameSoFar && hasShown && drawn == 0 && commands.size() == shownCommands.size() && !commands.empty()
        && commands.front().kind == Kind::Clear;
}

void DrawList::presented()
{
    // Swapping keeps both sets of buffers; the old shown ones are emptied by dropFrame and reused
    // for the next recording.
    std::swap(commands, shownCommands);
    std::swap(vertices, shownVertices);
    std::swap(indices, shownIndices);
    hasShown = true;
    dropFrame();
}

void DrawList::dropFrame()
{
    commands.clear();
    vertices.clear();
    indices.clear();
    sameSoFar = true;
    drawn = 0;
}

} // namespace platform

/*
 * Builds and writes one JSON line per frame that describes the game state manager, the graphics
 * camera, the input cursor, the players, the audio volumes and the window state. cTrace owns the
 * output stream and only decides where lines go. formatFrame is static and reads the global
 * services directly, so it can be called without an open trace. Each service is checked for null;
 * a missing one yields zeros, null players or left-out game fields rather than a failure. The
 * append helpers build one string, so each frame costs a single fwrite.
 */
#include "app/Trace.h"

#include "actors/Input.h"
#include "actors/Player.h"
#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Harness.h"
#include "game/GameStateManager.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void appendFloat(std::string& out, float value)
{
    char buffer[32];
    // %.9g prints enough significant digits for a float to read back as the same value.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    out += buffer;
}

void appendString(std::string& out, const std::string& text)
{
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void appendStrings(std::string& out, const std::vector<std::string>& texts)
{
    out += '[';
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i)
            out += ',';
        appendString(out, texts[i]);
    }
    out += ']';
}

template <typename... Ints> void appendInts(std::string& out, Ints... values)
{
    out += '[';
    bool first = true;
    ((out += (first ? "" : ","), out += std::to_string(values), first = false), ...);
    out += ']';
}

void appendPlayer(std::string& out, const cPlayer* player)
{
    // A missing player is written as JSON null, so the key is still present.
    if (!player) {
        out += "null";
        return;
    }
    out += "{\"x\":";
    appendFloat(out, player->getX());
    out += ",\"y\":";
    appendFloat(out, player->getY());
    out += ",\"vx\":";
    appendFloat(out, player->velocity.x);
    out += ",\"vy\":";
    appendFloat(out, player->velocity.y);
    out += std::string(",\"dead\":") + (player->isDead() ? "true" : "false");
    char power[16];
    // The colour as eight upper-case hex digits, written as a quoted string.
    std::snprintf(power, sizeof power, "0x%08X", unsigned(player->powerColour));
    out += ",\"power\":\"";
    out += power;
    out += "\"}";
}

} // namespace

cTrace::~cTrace()
{
    // The flush also covers standard output, which is never closed because open did not create it.
    if (out)
        std::fflush(out);
    if (ownsFile && out)
        std::fclose(out);
}

bool cTrace::open(const std::string& path, std::string& error)
{
    // No file is opened for '-', and ownsFile stays false, so the destructor leaves stdout open.
    if (path == "-") {
        out = stdout;
        ownsFile = false;
        return true;
    }
    out = std::fopen(path.c_str(), "w");
    if (!out) {
        error = path + ": cannot create the trace file";
        return false;
    }
    ownsFile = true;
    return true;
}

void cTrace::writeFrame(long long frame)
{
    // Without a successful open this does nothing, so callers may call it every frame.
    if (!out)
        return;
    std::string line = formatFrame(frame);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
}

std::string cTrace::formatFrame(long long frame)
{
    std::string s = "{\"frame\":" + std::to_string(frame);
    const cGameStateManager* gsm = gGameStateManager;
    // Game fields appear only when the manager exists, and their keys then come in a fixed order.
    if (gsm) {
        s += ",\"state\":" + std::to_string(gsm->stateId);
        s += ",\"lives\":" + std::to_string(gsm->lives);
        s += ",\"score\":" + std::to_string(gsm->score);
        s += ",\"levelScore\":" + std::to_string(gsm->levelScore);
        s += ",\"highScore\":" + std::to_string(gsm->highScore);
        s += ",\"bebos\":";
        appendInts(s, gsm->collectedCount, gsm->collectibleTotal);
        s += ",\"map\":" + std::to_string(gsm->mapPosition);
        s += ",\"levelsBeaten\":" + std::to_string(gsm->levelsBeaten);
        s += ",\"beaten\":";
        const uint8_t* f = gsm->beatenFlags;
        appendInts(s, int(f[0]), int(f[1]), int(f[2]), int(f[3]), int(f[4]), int(f[5]));
        s += ",\"slot\":" + std::to_string(gsm->saveSlot);
        s += std::string(",\"paused\":") + (gsm->paused ? "true" : "false");
    }
    s += ",\"camera\":";
    appendInts(s, gGraphics ? gGraphics->camera.x : 0, gGraphics ? gGraphics->camera.y : 0);
    s += ",\"cursor\":";
    appendInts(s, gInput ? int(gInput->cursorXPosition()) : 0, gInput ? int(gInput->cursorYPosition()) : 0);
    if (gsm) {
        s += ",\"crayon\":";
        appendInts(s, gsm->blockDrawer.used, gsm->blockDrawer.capacity);
        s += ",\"drawAllowance\":" + std::to_string(gsm->drawAllowance);
        s += ",\"matches\":";
        appendInts(s, gsm->matchesWonP1, gsm->matchesWonP2);
    }
    s += ",\"player\":";
    // The player and player2 keys are always written, as null when there is no manager or no such
    // player.
    appendPlayer(s, gsm ? gsm->player : nullptr);
    s += ",\"player2\":";
    appendPlayer(s, gsm ? gsm->player2 : nullptr);
    s += ",\"volumes\":{\"master\":";
    appendFloat(s, gAudio ? gAudio->masterVolume() : 0.0f);
    s += ",\"music\":";
    appendFloat(s, gAudio ? gAudio->musicVolume() : 0.0f);
    s += ",\"sfx\":";
    appendFloat(s, gAudio ? gAudio->sfxVolume() : 0.0f);
    s += "}";
    s += std::string(",\"fullscreen\":") + (platform::isFullscreen() ? "true" : "false");
    s += std::string(",\"focus\":") + (platform::hasFocus() ? "true" : "false");
    s += ",\"messages\":";
    // The message and sound lists are whatever the platform's take calls return at the moment of
    // formatting.
    appendStrings(s, platform::takeNotedMessages());
    s += ",\"sounds\":";
    appendStrings(s, platform::takeNotedSounds());
    s += '}';
    return s;
}

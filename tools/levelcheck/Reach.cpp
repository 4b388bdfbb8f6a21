#include "levelcheck/Reach.h"

#include "engine/platform/ScreenSize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <queue>
#include <string>
#include <tuple>
#include <unordered_map>

#include "actors/CollisionWorld.h"
#include "actors/Input.h"
#include "actors/Player.h"
#include "actors/TileDrawer.h"
#include "app/App.h"
#include "engine/Colours.h"
#include "engine/Graphics.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/TileGrid.h"
#include "engine/platform/Clock.h"
#include "game/GameStateManager.h"
#include "level/PowerUp.h"
#include "level/Trigger.h"

namespace {

// A drawn block shows for 4 s and fades through five 150 ms frames; then it is gone.
constexpr int CRAYON_LIFE_FRAMES = 285;
// A move that has not come to rest by then (a fall out of the level, a stuck body) is
// dropped.
constexpr int MAX_MOVE_FRAMES = 420;
constexpr int SETTLE_FRAMES = 3;
constexpr int UNTIL_LANDING = 1 << 20;
// Standing places closer than this (pixels) count as one.
constexpr float PLACE_GRAIN = 10.0f;
// A jump that lands at least this much higher than it took off climbs.
constexpr float CLIMB_MIN = 8.0f;
constexpr float SCREEN_W = float(SCREEN_WIDTH);
constexpr float SCREEN_H = float(SCREEN_HEIGHT);
// The camera keeps the player this far from the screen's left and top edges.
constexpr float CAMERA_LEAD_X = 400.0f;
constexpr float CAMERA_LEAD_Y = 300.0f;
// The HUD band covers the top of the screen.
constexpr float HUD_BAND = 48.0f;
constexpr float PLAYER_FEET_X = 24.0f;
constexpr float PLAYER_FEET_Y = 96.0f;
constexpr float NO_CLIMB = std::numeric_limits<float>::max();
// A rise faster than this (in velocity units) that stops within one frame hit a
// ceiling; gravity takes off far less a frame.
constexpr float BUMP_SPEED = 0.5f;

enum Keys : uint8_t { NONE = 0, LEFT = 1, RIGHT = 2, JUMP = 4, DIG = 8 };

uint8_t keyFor(int dir)
{
    return dir < 0 ? LEFT : (dir > 0 ? RIGHT : NONE);
}

// One macro move from a standing place: the keys of every frame until the player stands
// again. Jumps press the jump key on the first frame only; the horizontal keys follow two
// segments: `dir` for the first `hold` frames, then `laterDir` from frame `laterFrom` on.
struct Move {
    bool jump = false;
    bool dig = false;
    int dir = 0;
    int hold = 0;
    int laterDir = 0;
    int laterFrom = UNTIL_LANDING;
    // Walks: keep `dir` held while in the air after walking off an edge.
    bool holdInAir = false;
    // Crayon: draw the cell under the feet on this frame (-1: never).
    int drawFrame = -1;

    uint8_t keys(int frame, bool airborne) const
    {
        uint8_t k = NONE;
        if (frame == 0 && jump)
            k |= JUMP;
        if (frame == 0 && dig)
            k |= DIG;
        if (frame < hold)
            k |= keyFor(dir);
        else if (laterDir != 0 && frame >= laterFrom)
            k |= keyFor(laterDir);
        else if (holdInAir && airborne)
            k |= keyFor(dir);
        return k;
    }
};

std::vector<Move> plainMoves()
{
    // Standing places come 10 pixels apart on the flat; the jumps' steering does the fine
    // placing in the air.
    std::vector<Move> moves;
    for (int dir : { -1, 1 }) {
        for (int hold : { 2, 6 })
            for (bool inAir : { false, true })
                moves.push_back(Move { false, false, dir, hold, 0, UNTIL_LANDING, inAir, -1 });
        moves.push_back(Move { false, false, dir, 16, 0, UNTIL_LANDING, false, -1 });
    }
    for (int dir : { -1, 0, 1 })
        moves.push_back(Move { true, false, dir, UNTIL_LANDING, 0, UNTIL_LANDING, false, -1 });
    for (int dir : { -1, 1 }) {
        for (int hold : { 4, 8, 14, 22, 32 })
            moves.push_back(Move { true, false, dir, hold, 0, UNTIL_LANDING, false, -1 });
        for (int from : { 8, 16, 26 })
            moves.push_back(Move { true, false, 0, 0, dir, from, false, -1 });
        for (int hold : { 12, 24 })
            moves.push_back(Move { true, false, dir, hold, -dir, hold, false, -1 });
    }
    return moves;
}

std::vector<Move> crayonMoves()
{
    std::vector<Move> moves;
    for (int dir : { -1, 0, 1 })
        for (int frame : { 10, 16, 22, 28 })
            moves.push_back(Move { true, false, dir, UNTIL_LANDING, 0, UNTIL_LANDING, false, frame });
    return moves;
}

struct Body {
    float x = 0.0f;
    float y = 0.0f;
    cVector2 velocity;
    float pushX = 0.0f;
    float accelX = 0.0f;
    bool jumping = false;
    bool jumpHeld = false;
    uint32_t colour = COLOUR_WHITE;
    int powerFrames = 0;
};

struct Block {
    int column;
    int row;
    int age;
};

struct Place {
    Body body;
    std::vector<Block> crayon; // blocks still standing, with their age in frames
    std::vector<int> dug; // indices into the level's breakable cells, sorted
    bool digging = false; // the move being played digs
    int blocksDrawn = 0;
};

struct Breakable {
    int column;
    int row;
};

// A move between two standing places, with what a route report needs to know of it.
struct Edge {
    int to;
    bool jump;
    RouteJump figures;
};

// A target touched on a move from a place, or while a start settled.
struct Touch {
    int target;
    int blocks;
    bool dug;
};

class Search {
public:
    Search(cPlayer& p, const std::vector<ReachTarget>& t, const ReachOptions& o)
        : player(p)
        , targets(t)
        , options(o)
        , grid(*gGraphics->getTileGrid())
    {
        for (uint32_t row = 0; row < grid.getHeight() && row < GRID_CELLS; ++row)
            for (uint32_t column = 0; column < grid.getWidth() && column < GRID_CELLS; ++column)
                if (grid.cellAt(column, row).tileType == TILE_TYPE_BREAKABLE)
                    breakables.push_back(Breakable { int(column), int(row) });
        for (cTrigger* trigger = cAutoList<cTrigger>::first(); trigger; trigger = cAutoList<cTrigger>::next())
            if (trigger->callback == powerUpGreen || trigger->callback == powerUpRed
                || trigger->callback == powerUpBrown)
                powerUps.push_back(trigger);
    }

    ReachResult run(const std::vector<ReachStart>& starts);

private:
    Body capture() const;
    void restore(const Body& body);
    void applyGrid(const Place& place);
    void clearGrid(const Place& place);
    bool grounded() const { return gCollisionWorld->isOnGround(player) && !player.jumping; }
    void noteTouches(bool afterCollisions, const Place& state);
    bool stepFrame(uint8_t keys, Place& state);
    bool play(const Place& from, const Move& move, Place& to);
    bool canDrawAt(int column, int row, const Place& state) const;
    bool anyBreakableUnderFeet() const;
    int visit(const Place& place);
    std::string keyOf(const Place& place) const;
    bool allFound() const;
    void expand(int id, const std::vector<Move>& moves, const std::vector<Move>& drawing);
    void link(int from, const Place& to, const Move& move);
    void collect(int start, std::vector<int>& blocks, std::vector<bool>& digging) const;
    std::vector<ReachRoute> routesFrom(int start) const;
    float cameraAt(float position, float lead, float levelSize, float screenSize) const;
    float headroomOver(int id);

    cPlayer& player;
    const std::vector<ReachTarget>& targets;
    const ReachOptions& options;
    cTileGrid& grid;
    cInput keyboard;
    std::vector<Breakable> breakables;
    std::vector<cTrigger*> powerUps;
    std::unordered_map<std::string, int> seen;
    std::vector<Place> places;
    std::vector<std::vector<Edge>> edges;
    // The highest the feet rose (lowest sprite y) on the move last played.
    float apexY = 0.0f;
    // Whether the move last played bumped its head: the rise stopped at once.
    bool bumped = false;
    // Per place: how far a jump straight up rises before it bumps its head (NO_CLIMB: it
    // does not; negative: not tried yet).
    std::vector<float> headrooms;
    std::vector<std::vector<Touch>> touchesFrom; // per place: touched on its moves
    std::vector<Touch>* touching = nullptr; // where the move being played notes its touches
    std::vector<bool> found;
    // Places by the crayon blocks drawn to reach them: every place without drawing is
    // explored before the first block is drawn.
    std::vector<std::deque<int>> queues;
    ReachResult result;
};

Body Search::capture() const
{
    Body body;
    body.x = player.getX();
    body.y = player.getY();
    body.velocity = player.velocity;
    body.pushX = player.pushX;
    body.accelX = player.accelX;
    body.jumping = player.jumping;
    body.jumpHeld = player.jumpHeld;
    body.colour = player.powerColour;
    return body;
}

void Search::restore(const Body& body)
{
    player.setPosition(body.x, body.y);
    player.velocity = body.velocity;
    player.pushX = body.pushX;
    player.accelX = body.accelX;
    player.jumping = body.jumping;
    player.jumpHeld = body.jumpHeld;
    // Only the colour is read by the rules; the tint and timers do not matter here.
    player.powerColour = body.colour;
}

void Search::applyGrid(const Place& place)
{
    for (int index : place.dug) {
        cTile& cell = grid.cellAt(uint32_t(breakables[size_t(index)].column), uint32_t(breakables[size_t(index)].row));
        cell.solid = false;
        cell.setVisible(false);
        cell.setTileType(CRAYON_CELL);
    }
    for (const Block& block : place.crayon) {
        cTile& cell = grid.cellAt(uint32_t(block.column), uint32_t(block.row));
        cell.solid = true;
        cell.setVisible(true);
    }
}

void Search::clearGrid(const Place& place)
{
    for (const Block& block : place.crayon) {
        cTile& cell = grid.cellAt(uint32_t(block.column), uint32_t(block.row));
        cell.solid = false;
        cell.setVisible(false);
    }
    for (const Breakable& b : breakables) {
        cTile& cell = grid.cellAt(uint32_t(b.column), uint32_t(b.row));
        cell.solid = true;
        cell.setVisible(true);
        cell.setTileType(TILE_TYPE_BREAKABLE);
    }
}

void Search::noteTouches(bool afterCollisions, const Place& state)
{
    if (!touching)
        return;
    const cCircle reach = player.circle();
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].afterCollisions != afterCollisions || !circlesOverlap(reach, targets[i].circle))
            continue;
        found[i] = true;
        const Touch touch { int(i), state.blocksDrawn, state.digging || !state.dug.empty() };
        bool known = false;
        for (Touch& t : *touching) {
            if (t.target != touch.target)
                continue;
            known = true;
            t.blocks = std::min(t.blocks, touch.blocks);
            t.dug = t.dug && touch.dug;
        }
        if (!known)
            touching->push_back(touch);
    }
}

// The cell drawing rules of the crayon: an empty, a faded or a refused cell, not touching
// any body. Blocks the search itself stands up are visible, so they are not drawn twice.
bool Search::canDrawAt(int column, int row, const Place& state) const
{
    if (column < 0 || row < 0 || column >= int(GRID_CELLS) || row >= int(GRID_CELLS))
        return false;
    if (state.blocksDrawn >= options.crayonCapacity || int(state.crayon.size()) >= options.maxCrayonBlocks)
        return false;
    cTile& cell = grid.cellAt(uint32_t(column), uint32_t(row));
    const bool empty = !cell.isVisible() && !cell.isAnimated();
    const bool faded = cell.tileType == CRAYON_CELL && cell.isAnimated() && !cell.isVisible();
    if (!empty && !faded && cell.tileType != CRAYON_REFUSED)
        return false;
    return !gCollisionWorld->isEntityInRect(cell.pixelX, cell.pixelY, TILE_SIZE, TILE_SIZE);
}

// One level frame as the level update runs it for the player: the crayon before anyone
// moves, the player's move and its triggers, then the collision world (controls, gravity,
// tiles, Bebos). False when the player has fallen out of the level.
bool Search::stepFrame(uint8_t keys, Place& state)
{
    keyboard.setKeyDown(DIK_LEFT, keys & LEFT);
    keyboard.setKeyDown(DIK_RIGHT, keys & RIGHT);
    keyboard.setKeyDown(DIK_UP, keys & JUMP);
    keyboard.setKeyDown(DIK_DOWN, keys & DIG);

    player.cEntity::update();
    for (cTrigger* powerUp : powerUps) {
        if (!circlesOverlap(player.circle(), powerUp->getCircle()))
            continue;
        powerUp->callback();
        state.body.powerFrames = int(std::lround(player.powerUpTimer.duration * FRAME_RATE));
    }
    noteTouches(false, state);
    gCollisionWorld->update();
    noteTouches(true, state);
    ++result.frames;

    if (player.powerColour != COLOUR_WHITE && --state.body.powerFrames <= 0)
        player.setPowerUp(COLOUR_WHITE);
    for (auto it = state.crayon.begin(); it != state.crayon.end();) {
        if (++it->age < CRAYON_LIFE_FRAMES) {
            ++it;
            continue;
        }
        cTile& cell = grid.cellAt(uint32_t(it->column), uint32_t(it->row));
        cell.solid = false;
        cell.setVisible(false);
        it = state.crayon.erase(it);
    }
    return player.getY() <= options.levelHeight && !player.isDead();
}

bool Search::anyBreakableUnderFeet() const
{
    const float x = player.sprite->getX();
    const float w = player.sprite->getWidth();
    const int row = gridFloor(player.sprite->getY() + player.sprite->getHeight());
    for (float edge : { x, x + w, x + w / 2.0f }) {
        const int column = gridFloor(edge);
        if (column >= 0 && row >= 0 && column < int(GRID_CELLS) && row < int(GRID_CELLS)
            && grid.cellAt(uint32_t(column), uint32_t(row)).tileType == TILE_TYPE_BREAKABLE)
            return true;
    }
    return false;
}

// Plays one move from a standing place until the player stands again; `to` is where it
// ends. The grid is left as it was found.
bool Search::play(const Place& from, const Move& move, Place& to)
{
    to = from;
    to.digging = move.dig;
    applyGrid(from);
    restore(from.body);
    bool ok = true;
    bool airborne = false;
    int frame = 0;
    apexY = player.getY();
    bumped = false;
    for (;; ++frame) {
        if (frame >= MAX_MOVE_FRAMES || result.frames >= options.frameBudget) {
            ok = false;
            break;
        }
        if (frame == move.drawFrame) {
            const int column = gridFloor(float(player.left + player.width / 2));
            const int row = gridFloor(float(player.top + player.height)) + 1;
            if (!canDrawAt(column, row, to)) {
                ok = false;
                break;
            }
            grid.cellAt(uint32_t(column), uint32_t(row)).solid = true;
            grid.cellAt(uint32_t(column), uint32_t(row)).setVisible(true);
            to.crayon.push_back(Block { column, row, 0 });
            ++to.blocksDrawn;
        }
        const float rising = player.velocity.y;
        if (!stepFrame(move.keys(frame, airborne), to)) {
            ok = false;
            break;
        }
        // Gravity slows a rise by a small step a frame; a ceiling stops it outright.
        bumped = bumped || (rising < -BUMP_SPEED && player.velocity.y >= 0.0f);
        apexY = std::min(apexY, player.getY());
        const bool standing = grounded();
        airborne = airborne || !standing;
        const bool moveOver = move.jump || move.dig ? true : frame + 1 >= move.hold;
        if (standing && moveOver && (frame + 1 >= move.drawFrame))
            break;
    }
    // Come to rest: the last walking step still moves the body once the keys are let go.
    for (int settle = 0; ok && settle < SETTLE_FRAMES; ++settle) {
        if (grounded() && player.velocity.x == 0.0f && player.pushX == 0.0f)
            break;
        ok = stepFrame(NONE, to);
    }
    while (ok && !grounded()) {
        if (++frame >= MAX_MOVE_FRAMES) {
            ok = false;
            break;
        }
        ok = stepFrame(NONE, to);
    }
    if (ok) {
        const int powerFrames = to.body.powerFrames;
        to.body = capture();
        to.body.powerFrames = powerFrames;
        to.dug.clear();
        for (size_t i = 0; i < breakables.size(); ++i)
            if (!grid.cellAt(uint32_t(breakables[i].column), uint32_t(breakables[i].row)).solid)
                to.dug.push_back(int(i));
    }
    to.digging = false;
    clearGrid(to);
    clearGrid(from);
    return ok;
}

std::string Search::keyOf(const Place& place) const
{
    const int qx = int(std::floor(place.body.x / PLACE_GRAIN));
    const int qy = int(std::floor(place.body.y / PLACE_GRAIN));
    std::string key;
    key.resize(3 * sizeof(int) + sizeof(uint32_t));
    std::memcpy(key.data(), &qx, sizeof qx);
    std::memcpy(key.data() + sizeof(int), &qy, sizeof qy);
    std::memcpy(key.data() + 2 * sizeof(int), &place.body.colour, sizeof place.body.colour);
    const int blocksStanding = place.crayon.empty() ? 0 : 1;
    std::memcpy(key.data() + 2 * sizeof(int) + sizeof(uint32_t), &blocksStanding, sizeof blocksStanding);
    for (int index : place.dug)
        key.append(reinterpret_cast<const char*>(&index), sizeof index);
    return key;
}

int Search::visit(const Place& place)
{
    const auto [it, added] = seen.emplace(keyOf(place), int(places.size()));
    if (!added)
        return it->second;
    places.push_back(place);
    edges.emplace_back();
    touchesFrom.emplace_back();
    if (queues.size() <= size_t(place.blocksDrawn))
        queues.resize(size_t(place.blocksDrawn) + 1);
    queues[size_t(place.blocksDrawn)].push_back(it->second);
    return it->second;
}

float Search::cameraAt(float position, float lead, float levelSize, float screenSize) const
{
    if (levelSize < screenSize)
        return std::floor((levelSize - screenSize) / 2.0f);
    return std::clamp(std::floor(position) - lead, 0.0f, levelSize - screenSize);
}

float Search::headroomOver(int id)
{
    if (headrooms.size() < places.size())
        headrooms.resize(places.size(), -1.0f);
    if (headrooms[size_t(id)] < 0.0f) {
        const Place place = places[size_t(id)];
        const float apex = apexY;
        Place end;
        const bool ok = play(place, Move { true, false, 0, 0, 0, UNTIL_LANDING, false, -1 }, end);
        headrooms[size_t(id)] = ok && bumped ? place.body.y - apexY : NO_CLIMB;
        apexY = apex;
    }
    return headrooms[size_t(id)];
}

void Search::link(int from, const Place& to, const Move& move)
{
    const float apex = apexY;
    const int id = visit(to);
    const Body& start = places[size_t(from)].body;
    // A walk that ends lower has dropped off an edge: its landing counts like a jump's.
    const bool drops = to.body.y > start.y + CLIMB_MIN;
    Edge edge { id, move.jump || move.drawFrame >= 0 || drops, RouteJump {} };
    RouteJump& jump = edge.figures;
    jump.fromX = start.x;
    jump.fromY = start.y;
    jump.toX = to.body.x;
    jump.toY = to.body.y;
    jump.climbs = edge.jump && to.body.y < start.y - CLIMB_MIN;
    jump.margin = jump.climbs ? to.body.y - apex : NO_CLIMB;
    jump.landingHeadroom = edge.jump ? headroomOver(id) : NO_CLIMB;
    const float cameraX = cameraAt(start.x, CAMERA_LEAD_X, options.levelWidth, SCREEN_W);
    const float cameraY = cameraAt(start.y, CAMERA_LEAD_Y, options.levelHeight, SCREEN_H);
    const float feetX = to.body.x + PLAYER_FEET_X;
    const float feetY = to.body.y + PLAYER_FEET_Y;
    jump.cameraX = cameraX;
    jump.cameraY = cameraY;
    jump.landingInView
        = feetX >= cameraX && feetX < cameraX + SCREEN_W && feetY >= cameraY + HUD_BAND && feetY < cameraY + SCREEN_H;

    std::vector<Edge>& out = edges[size_t(from)];
    auto known = std::find_if(out.begin(), out.end(), [id](const Edge& e) { return e.to == id; });
    if (known == out.end()) {
        out.push_back(edge);
        return;
    }
    // Of two moves between the same places the easier one stands for both: a walk over a
    // jump, then the jump with more room, then one whose landing is in view.
    auto ease = [](const Edge& e) { return std::make_tuple(!e.jump, e.figures.margin, e.figures.landingInView); };
    if (ease(edge) > ease(*known))
        *known = edge;
}

bool Search::allFound() const
{
    return std::all_of(found.begin(), found.end(), [](bool f) { return f; });
}

void Search::expand(int id, const std::vector<Move>& moves, const std::vector<Move>& drawing)
{
    const Place place = places[size_t(id)];
    Place next;
    auto tryMove = [&](const Move& move) {
        touching = &touchesFrom[size_t(id)];
        const bool ok = play(place, move, next);
        touching = nullptr;
        if (ok)
            link(id, next, move);
    };
    for (const Move& move : moves)
        tryMove(move);
    if (place.body.pushX != 0.0f)
        tryMove(Move { false, false, 0, 10, 0, UNTIL_LANDING, false, -1 });
    if (place.body.colour == COLOUR_BROWN_POWER) {
        applyGrid(place);
        restore(place.body);
        const bool diggable = anyBreakableUnderFeet();
        clearGrid(place);
        if (diggable)
            tryMove(Move { false, true, 0, 0, 0, UNTIL_LANDING, false, -1 });
    }
    for (const Move& move : drawing)
        tryMove(move);
}

// Everything the places reachable from a start touch.
void Search::collect(int start, std::vector<int>& blocks, std::vector<bool>& digging) const
{
    std::vector<bool> reached(places.size(), false);
    std::vector<int> stack { start };
    reached[size_t(start)] = true;
    while (!stack.empty()) {
        const int id = stack.back();
        stack.pop_back();
        for (const Touch& t : touchesFrom[size_t(id)]) {
            int& best = blocks[size_t(t.target)];
            if (best < 0 || t.blocks < best)
                best = t.blocks;
            digging[size_t(t.target)] = digging[size_t(t.target)] && t.dug;
        }
        for (const Edge& edge : edges[size_t(id)])
            if (!reached[size_t(edge.to)]) {
                reached[size_t(edge.to)] = true;
                stack.push_back(edge.to);
            }
    }
}

// For each target, the found route from `start` with the most room in its tightest
// climbing jump, then the fewest landings out of view, then the fewest moves: a Dijkstra
// search on those three figures.
std::vector<ReachRoute> Search::routesFrom(int start) const
{
    struct Label {
        float tightest = NO_CLIMB;
        int unseen = 0;
        int moves = 0;
        int previous = -1;
        int via = -1; // index of the edge in the previous place's list
        bool settled = false;
        bool reached = false;
    };
    auto better = [](const Label& a, const Label& b) {
        return std::make_tuple(-a.tightest, a.unseen, a.moves) < std::make_tuple(-b.tightest, b.unseen, b.moves);
    };
    std::vector<Label> labels(places.size());
    labels[size_t(start)].reached = true;
    using Entry = std::tuple<float, int, int, int>; // -tightest, unseen, moves, place
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    queue.emplace(-NO_CLIMB, 0, 0, start);
    while (!queue.empty()) {
        const int id = std::get<3>(queue.top());
        queue.pop();
        Label& here = labels[size_t(id)];
        if (here.settled)
            continue;
        here.settled = true;
        const std::vector<Edge>& out = edges[size_t(id)];
        for (size_t e = 0; e < out.size(); ++e) {
            const Edge& edge = out[e];
            Label next;
            next.tightest = std::min(here.tightest, edge.figures.margin);
            next.unseen = here.unseen + (edge.jump && !edge.figures.landingInView ? 1 : 0);
            next.moves = here.moves + 1;
            next.previous = id;
            next.via = int(e);
            next.reached = true;
            Label& there = labels[size_t(edge.to)];
            if (there.settled || (there.reached && !better(next, there)))
                continue;
            there = next;
            queue.emplace(-next.tightest, next.unseen, next.moves, edge.to);
        }
    }

    std::vector<ReachRoute> routes(targets.size());
    std::vector<int> best(targets.size(), -1);
    for (size_t id = 0; id < places.size(); ++id) {
        if (!labels[id].reached)
            continue;
        for (const Touch& t : touchesFrom[id]) {
            int& chosen = best[size_t(t.target)];
            if (chosen < 0 || better(labels[id], labels[size_t(chosen)]))
                chosen = int(id);
        }
    }
    for (size_t t = 0; t < targets.size(); ++t) {
        if (best[t] < 0)
            continue;
        ReachRoute& route = routes[t];
        route.found = true;
        for (int id = best[t]; labels[size_t(id)].previous >= 0; id = labels[size_t(id)].previous) {
            const Label& label = labels[size_t(id)];
            const Edge& edge = edges[size_t(label.previous)][size_t(label.via)];
            if (edge.jump)
                route.jumps.push_back(edge.figures);
        }
        std::reverse(route.jumps.begin(), route.jumps.end());
    }
    return routes;
}

ReachResult Search::run(const std::vector<ReachStart>& starts)
{
    cInput* devices = gInput;
    gInput = &keyboard;
    const float effects = gGameStateManager->effectsVolume.value;
    // Thousands of simulated jumps must not each start the jump sound.
    gGameStateManager->effectsVolume.value = 0.0f;
    const Body here = capture();
    const uint32_t startColour = player.powerColour;
    const int crayonUsed = gGameStateManager->blockDrawer.used;
    const int allowance = gGameStateManager->drawAllowance;
    found.assign(targets.size(), false);

    const std::vector<Move> moves = plainMoves();
    const std::vector<Move> drawing = options.crayonCapacity > 0 ? crayonMoves() : std::vector<Move> {};
    const Move settle { false, false, 0, 10, 0, UNTIL_LANDING, false, -1 };

    // Each start settles onto its ground; what it touches on the way counts for it alone.
    std::vector<int> startIds;
    std::vector<std::vector<Touch>> startTouches(starts.empty() ? 1 : starts.size());
    for (size_t i = 0; i < startTouches.size(); ++i) {
        Place first;
        first.body = here;
        if (!starts.empty()) {
            first.body = Body {};
            first.body.x = starts[i].x;
            first.body.y = starts[i].y;
        }
        Place settled;
        touching = &startTouches[i];
        const bool ok = play(first, settle, settled);
        touching = nullptr;
        startIds.push_back(ok ? visit(settled) : -1);
    }

    // With one start the search may stop once everything is found; several starts share
    // the graph, so it is explored in full.
    const bool stopWhenFound = startIds.size() == 1;
    for (size_t blocks = 0; blocks < queues.size() && !result.budgetExhausted; ++blocks) {
        while (!queues[blocks].empty() && !(stopWhenFound && allFound())) {
            const int id = queues[blocks].front();
            queues[blocks].pop_front();
            ++result.places;
            if (result.frames >= options.frameBudget) {
                result.budgetExhausted = true;
                break;
            }
            expand(id, moves, drawing);
        }
        if (stopWhenFound && allFound())
            break;
    }

    for (size_t i = 0; i < startIds.size(); ++i) {
        std::vector<int> blocks(targets.size(), -1);
        std::vector<bool> digging(targets.size(), true);
        for (const Touch& t : startTouches[i]) {
            blocks[size_t(t.target)] = 0;
            digging[size_t(t.target)] = false;
        }
        if (startIds[i] >= 0)
            collect(startIds[i], blocks, digging);
        for (size_t t = 0; t < targets.size(); ++t)
            if (blocks[t] < 0)
                digging[t] = false;
        result.blocksNeeded.push_back(blocks);
        result.needsDigging.push_back(digging);
        std::vector<ReachRoute> routes
            = startIds[i] >= 0 ? routesFrom(startIds[i]) : std::vector<ReachRoute>(targets.size());
        for (const Touch& t : startTouches[i])
            routes[size_t(t.target)] = ReachRoute { true, {} };
        result.routes.push_back(routes);
    }

    restore(here);
    player.setPowerUp(startColour);
    gGameStateManager->blockDrawer.used = crayonUsed;
    gGameStateManager->drawAllowance = allowance;
    gGameStateManager->effectsVolume.value = effects;
    gInput = devices;
    return result;
}

} // namespace

ReachResult searchReach(cPlayer& player, const std::vector<ReachTarget>& targets, const std::vector<ReachStart>& starts,
    const ReachOptions& options)
{
    // Every simulated frame reads the frame timer: it must show one frame period, as it
    // does in a headless run, or every step is scaled by what has piled up on it.
    gGraphics->getFrameTimer()->lap();
    if (platform::virtualClockActive())
        platform::advanceVirtualClockPast(FRAME_PERIOD);
    Search search(player, targets, options);
    return search.run(starts);
}

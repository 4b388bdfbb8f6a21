/*
 * Tests the overworld and two-player match setups on the headless world fixture, using the real
 * map files. The fixture copies the maps in and points the save folder at a scratch directory.
 * Each test sets fields of the game state manager, calls enterOverworld, setupOverworld or
 * setupMultiLevel, and reads the result back from the manager, the player objects and the trigger
 * and hint auto lists. entrances and hints turn those lists into plain records so whole expected
 * lists can be compared with EXPECT_EQ, and PrintTo gives readable failures.
 */
#include "level/WorldFixture.h"

#include "actors/Player.h"
#include "engine/ParticleEffect.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/platform/Harness.h"
#include "game/ButtonManager.h"
#include "level/Hint.h"
#include "level/LevelEntry.h"
#include "level/Overworld.h"
#include "level/PowerUp.h"
#include "level/Trigger.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t MAGENTA = 0xFFFF00FF;
constexpr uint32_t CYAN = 0xFF00FFFF;

// One power-up found on the map, reduced to its centre, its look's colour and the callback it
// would run, and compared field by field with the defaulted ==.
struct SeenEntrance {
    float x;
    float y;
    uint32_t colour;
    Callback callback;
    bool operator==(const SeenEntrance&) const = default;
};

struct SeenHint {
    int kind;
    float x;
    float y;
    int world;
    int level;
    int theme;
    bool operator==(const SeenHint&) const = default;
};

// gtest calls PrintTo when an expectation fails; the colour is printed in hex and the stream is
// set back to decimal so later numbers print normally.
void PrintTo(const SeenEntrance& e, std::ostream* out)
{
    *out << "(" << e.x << ", " << e.y << ", " << std::hex << e.colour << std::dec << ")";
}
void PrintTo(const SeenHint& h, std::ostream* out)
{
    *out << "kind " << h.kind << " at (" << h.x << ", " << h.y << ") " << h.world << "-" << h.level << " theme "
         << h.theme;
}

// The real overworld and match maps in the scratch tree, a button manager for the pause
// menu, and a scratch save folder.
class OverworldSetupTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // A fatal failure in the base set-up leaves no scratch folder to copy into, so set-up
        // stops here.
        if (HasFatalFailure())
            return;
        const fs::path levels = fs::path(dataDir) / "assets" / "levels";
        // The maps are copied over any file of the same name WorldTest put in the scratch folder.
        for (const char* name :
            { "overworld.tbnl", "overworld2.tbnl", "overworld3.tbnl", "overworld4.tbnl", "multilevel.tbnl" })
            fs::copy_file(fs::path(TOBRIN_SOURCE_DIR) / "assets" / "levels" / name, levels / name,
                fs::copy_options::overwrite_existing);
        saves = fs::path(dataDir) / "saves";
        fs::create_directories(saves);
        platform::harness().saveDir = saves.string();
        buttons = std::make_unique<cButtonManager>(&graphics());
        gButtonManager = buttons.get();
    }

    void TearDown() override
    {
        // Triggers and hints are emptied from their auto lists first, so one test's objects never
        // appear in the next test's lists. The global button manager pointer is cleared before the
        // manager is freed.
        cAutoList<cTrigger>::destroyAll();
        cAutoList<cHint>::destroyAll();
        state.reset();
        gButtonManager = nullptr;
        buttons.reset();
        WorldTest::TearDown();
    }

    static std::vector<SeenEntrance> entrances()
    {
        std::vector<SeenEntrance> seen;
        // Only triggers that are power-ups count as entrances, so the level end and any plain
        // trigger are skipped.
        for (cTrigger* t = cAutoList<cTrigger>::first(); t; t = cAutoList<cTrigger>::next())
            if (auto* p = dynamic_cast<cPowerUp*>(t))
                seen.push_back({ p->getCircle().x, p->getCircle().y, p->look->getColour(), p->callback });
        return seen;
    }

    static std::vector<SeenHint> hints()
    {
        std::vector<SeenHint> seen;
        for (cHint* h = cAutoList<cHint>::first(); h; h = cAutoList<cHint>::next())
            seen.push_back({ h->hintKind, h->x, h->y, h->signWorld, h->signLevel, h->signTheme });
        return seen;
    }

    std::unique_ptr<cButtonManager> buttons;
    fs::path saves;
};

TEST_F(OverworldSetupTest, EntrancesAndSignsFollowTheBeatenFlags)
{
    struct Case {
        const char* what;
        std::array<uint8_t, LEVEL_COUNT> beaten;
        uint8_t firstTime;
        std::vector<SeenEntrance> entrances;
        std::vector<SeenHint> hints;
    };
    // The sign at (3024, 512) that every case expects first, whatever is beaten.
    const SeenHint exitSign { 17, 3024, 512, 0, 0, 0 };
    // Across the cases, a beaten level's entrance turns from MAGENTA to CYAN and its sign from
    // kind 12 to 13. The two later entrances appear only once their flag is set, and their signs
    // go from kind 14 with no numbers to kind 15 showing the level. Only the new game, with
    // firstTimeThrough 1, adds hints of kinds 0 and 1 near the start.
    const Case cases[] = {
        { "a new game", { 0, 0, 0, 0, 0, 0 }, 1,
            { { 528, 576, MAGENTA, enterLevel11 }, { 1280, 448, MAGENTA, enterLevel12 },
                { 1984, 224, MAGENTA, enterLevel21 }, { 2144, 576, MAGENTA, enterLevel31 } },
            { exitSign, { 12, 464, 448, 1, 1, 1 }, { 12, 1216, 320, 1, 2, 1 }, { 12, 1920, 96, 2, 1, 2 },
                { 12, 2080, 448, 3, 1, 3 }, { 14, 2336, 32, 0, 0, 0 }, { 14, 2736, 448, 0, 0, 0 },
                { 0, 64, 576, 0, 0, 0 }, { 1, 256, 576, 0, 0, 0 } } },
        { "1-1 and 1-2 beaten, 2-2 found", { 1, 1, 0, 0, 1, 0 }, 0,
            { { 528, 576, CYAN, enterLevel11 }, { 1280, 448, CYAN, enterLevel12 }, { 1984, 224, MAGENTA, enterLevel21 },
                { 2144, 576, MAGENTA, enterLevel31 }, { 2400, 160, CYAN, enterLevel22 } },
            { exitSign, { 13, 464, 448, 1, 1, 1 }, { 13, 1216, 320, 1, 2, 1 }, { 12, 1920, 96, 2, 1, 2 },
                { 12, 2080, 448, 3, 1, 3 }, { 15, 2336, 32, 2, 2, 2 }, { 14, 2736, 448, 0, 0, 0 } } },
        { "all six beaten", { 1, 1, 1, 1, 1, 1 }, 0,
            { { 528, 576, CYAN, enterLevel11 }, { 1280, 448, CYAN, enterLevel12 }, { 1984, 224, CYAN, enterLevel21 },
                { 2144, 576, CYAN, enterLevel31 }, { 2400, 160, CYAN, enterLevel22 },
                { 2800, 576, CYAN, enterLevel32 } },
            { exitSign, { 13, 464, 448, 1, 1, 1 }, { 13, 1216, 320, 1, 2, 1 }, { 13, 1920, 96, 2, 1, 2 },
                { 13, 2080, 448, 3, 1, 3 }, { 15, 2336, 32, 2, 2, 2 }, { 15, 2736, 448, 3, 2, 3 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // beatenFlags is written directly from the array, one byte per level in LEVEL_COUNT order.
        std::copy(c.beaten.begin(), c.beaten.end(), gsm().beatenFlags);
        gsm().firstTimeThrough = c.firstTime;
        // The setup starts from a requested overworld state and ends on STATE_OVERWORLD when it
        // succeeds, so the assertion below separates a failed map load from wrong placements.
        gsm().stateId = requestFor(STATE_OVERWORLD);
        setupOverworld(gsm());
        ASSERT_EQ(gsm().stateId, STATE_OVERWORLD);
        // The level end must be the first trigger in the list, with kind TRIGGER_KIND_LEVEL_END
        // and the overworld's exit callback.
        cTrigger* levelEnd = cAutoList<cTrigger>::first();
        ASSERT_NE(levelEnd, nullptr);
        EXPECT_EQ(levelEnd->kind, TRIGGER_KIND_LEVEL_END);
        EXPECT_EQ(levelEnd->callback, onOverworldExit);
        // Because every case expects exact lists, each setup must drop the previous case's
        // power-ups and hints.
        EXPECT_EQ(entrances(), c.entrances);
        EXPECT_EQ(hints(), c.hints);
    }
}

TEST_F(OverworldSetupTest, EnterOverworldPicksTheMapByLevelsBeatenAndTheSetupLoadsIt)
{
    const char* const maps[] = { "overworld.tbnl", "overworld2.tbnl", "overworld3.tbnl", "overworld4.tbnl" };
    const fs::path levels = fs::path(dataDir) / "assets" / "levels";
    // All four overworld maps are moved aside so that, in each case, only the one the case expects
    // can be loaded.
    const fs::path aside = fs::path(dataDir) / "aside";
    fs::create_directories(aside);
    for (const char* map : maps)
        fs::rename(levels / map, aside / map);

    // Pairs of levels beaten and expected background: 0 and 1 give map 1, 2 and 3 give map 2, 4
    // and 5 give map 3, and 6 or more give map 4, as the case with 9 shows.
    const std::pair<int, int> cases[]
        = { { 0, 1 }, { 1, 1 }, { 2, 2 }, { 3, 2 }, { 4, 3 }, { 5, 3 }, { 6, 4 }, { 9, 4 } };
    for (auto [beaten, background] : cases) {
        SCOPED_TRACE(std::to_string(beaten) + " levels beaten");
        gsm().levelsBeaten = beaten;
        // Coming from the score tally, enterOverworld picks the background, requests the
        // overworld, makes itself the re-entry callback and stops the level stopwatch.
        gsm().stateId = STATE_SCORE_TALLY;
        gsm().levelStopwatch.reset();
        enterOverworld();
        EXPECT_EQ(gsm().overworldBackground, background);
        EXPECT_EQ(gsm().stateId, requestFor(STATE_OVERWORLD));
        EXPECT_EQ(gsm().reentryCallback, enterOverworld);
        EXPECT_TRUE(gsm().levelStopwatch.isStopped());

        // Only the expected map is there, so the setup succeeds only by loading that one.
        const char* map = maps[background - 1];
        fs::copy_file(aside / map, levels / map);
        setupOverworld(gsm());
        EXPECT_EQ(gsm().stateId, STATE_OVERWORLD);
        // Removed again so the next case finds no map but its own.
        fs::remove(levels / map);
    }
}

TEST_F(OverworldSetupTest, EnterOverworldStartsANewGameFromThePromptOrTheTutorial)
{
    // From the tutorial prompt, a pending load is dropped in favour of a new game.
    gsm().stateId = STATE_TUTORIAL_PROMPT;
    gsm().loadPending = 1;
    enterOverworld();
    EXPECT_EQ(gsm().newGamePending, 1);
    EXPECT_EQ(gsm().loadPending, 0);

    // From the tutorial, the run's progress is reset as well: map position to MAP_POSITION_NONE,
    // score 0, three lives and no extra lives awarded.
    gsm().stateId = STATE_TUTORIAL;
    gsm().mapPosition = 3;
    gsm().score = 450;
    gsm().lives = 1;
    gsm().extraLivesAwarded = 2;
    gsm().newGamePending = 0;
    gsm().loadPending = 1;
    enterOverworld();
    EXPECT_EQ(gsm().mapPosition, MAP_POSITION_NONE);
    EXPECT_EQ(gsm().score, 0);
    EXPECT_EQ(gsm().lives, 3);
    EXPECT_EQ(gsm().extraLivesAwarded, 0);
    EXPECT_EQ(gsm().newGamePending, 1);
    EXPECT_EQ(gsm().loadPending, 0);
}

TEST_F(OverworldSetupTest, APendingLoadIsReadOnceAfterTheSpawnAndBothBytesAreCleared)
{
    // A save for slot 2 holding a score, the six beaten flags and the overworld position, but no
    // lives entry, so lives end up 0.
    std::ofstream(saves / "file2.sav") << "Score:\n300\nLevel 1-1 Beaten:\n1\nLevel 1-2 Beaten:\n0\n"
                                          "Level 2-1 Beaten:\n0\nLevel 2-2 Beaten:\n0\nLevel 3-1 Beaten:\n0\n"
                                          "Level 3-2 Beaten:\n0\nOverworld Position:\n0\n";
    gsm().saveSlot = 2;
    gsm().loadPending = 1;
    gsm().newGamePending = 0;
    // The load happens inside the setup, after the player has spawned, so the saved position 0
    // moves the player to x 576.
    setupOverworld(gsm());
    EXPECT_EQ(gsm().score, 300);
    EXPECT_EQ(gsm().mapPosition, 0);
    EXPECT_EQ(gsm().player->getX(), 576.0f) << "the position read from the file places the player";
    EXPECT_EQ(gsm().lives, 0) << "a cut-off save loads what it holds";
    EXPECT_EQ(gsm().loadPending, 0);
    EXPECT_EQ(gsm().newGamePending, 0);

    // Without a valid slot nothing is read, but the bytes are still cleared.
    gsm().saveSlot = 0;
    gsm().loadPending = 1;
    gsm().score = 5;
    setupOverworld(gsm());
    EXPECT_EQ(gsm().score, 5);
    EXPECT_EQ(gsm().loadPending, 0);
}

TEST_F(OverworldSetupTest, AMissingMapStopsTheSetupOnTheMainMenu)
{
    // Each file is deleted in turn, and overworldBackground 3 points the overworld setup at the
    // deleted overworld3.tbnl.
    for (const char* file : { "overworld3.tbnl", "multilevel.tbnl" }) {
        fs::remove(fs::path(dataDir) / "assets" / "levels" / file);
        // Drains earlier messages so the check below sees only this setup's messages.
        platform::takeNotedMessages();
        gsm().overworldBackground = 3;
        if (std::string(file) == "multilevel.tbnl")
            setupMultiLevel(gsm());
        else
            setupOverworld(gsm());
        EXPECT_EQ(gsm().stateId, STATE_MAIN_MENU) << file;
        const std::vector<std::string> messages = platform::takeNotedMessages();
        ASSERT_FALSE(messages.empty()) << file;
        EXPECT_NE(messages.front().find("Unable to open level file."), std::string::npos) << messages.front();
    }
}

TEST_F(OverworldSetupTest, TheMatchSetsUpTwoClassedFightersOnAFreshArena)
{
    // The class table as players see it: tint, then how hard a fighter pushes and walks.
    struct Class {
        uint32_t tint;
        float mass;
        float walkAccel;
    };
    // Indexed by matchClass, which must be 0, 1 or 2.
    const Class classes[] = { { 0xFFFF0000, 2.0f, 0.015f }, { 0xFF00FF00, 1.0f, 0.02f }, { 0xFF0000FF, 0.75f, 0.04f } };

    // Set to non-default values before the loop so the first seed shows that the match setup
    // resets the arena.
    world().arenaStarted = true;
    world().arenaStep = 7;
    std::set<int> drawn;
    bool sameClassSeen = false;
    // seedRandom makes each draw repeatable. Between them, the twelve seeds must give all three
    // classes and at least one pair of fighters with equal classes.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        seedRandom(seed);
        gsm().stateId = requestFor(STATE_MULTIPLAYER);
        setupMultiLevel(gsm());
        ASSERT_EQ(gsm().stateId, STATE_MULTIPLAYER);
        EXPECT_FALSE(world().arenaStarted);
        EXPECT_EQ(world().arenaStep, 0);
        EXPECT_EQ(cAutoList<cTrigger>::first()->callback, onMatchLevelEnd);

        cPlayer* fighters[2] = { gsm().player, gsm().player2 };
        ASSERT_NE(fighters[0], nullptr);
        ASSERT_NE(fighters[1], nullptr);
        // Both fighters spawn at fixed points 128 apart at the same height, with player 2
        // mirrored.
        EXPECT_EQ(fighters[0]->getX(), 736.0f);
        EXPECT_EQ(fighters[1]->getX(), 864.0f);
        EXPECT_EQ(fighters[0]->getY(), 324.0f);
        EXPECT_EQ(fighters[1]->getY(), 324.0f);
        EXPECT_FALSE(fighters[0]->sprite->flipped);
        EXPECT_TRUE(fighters[1]->sprite->flipped) << "player 2 faces player 1";
        for (cPlayer* fighter : fighters) {
            ASSERT_GE(fighter->matchClass, 0);
            ASSERT_LE(fighter->matchClass, 2);
            const Class& c = classes[fighter->matchClass];
            EXPECT_EQ(fighter->sprite->getColour(), c.tint);
            EXPECT_EQ(fighter->mass, c.mass);
            EXPECT_EQ(fighter->walkAccel, c.walkAccel);
            EXPECT_EQ(fighter->speed, 5.0f);
            EXPECT_EQ(fighter->animWalk, fighters[0]->animWalk) << "both share the grey figure's animations";
            drawn.insert(fighter->matchClass);
        }
        sameClassSeen = sameClassSeen || fighters[0]->matchClass == fighters[1]->matchClass;
    }
    EXPECT_EQ(drawn.size(), 3u) << "every class turns up over a dozen seeds";
    EXPECT_TRUE(sameClassSeen) << "both fighters may draw the same class";
}

} // namespace

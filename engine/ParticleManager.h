#pragma once
#include <cstddef>
#include <map>
#include <string>

#include "engine/ParticleEffect.h"

class cGraphics;

// The particle effects by id. Effect 0 is built in and every all-effects pass skips it;
// the rest live until clearEffects, so ids restart at 1 for each screen.
class cParticleManager {
public:
    explicit cParticleManager(cGraphics* owner);

    cParticleEffect* createEffect(int imageId);
    // An effect of the whole image as one region. It is still animated, as every new
    // effect is, until the caller sets it not animated.
    cParticleEffect* loadEffect(const std::string& name);
    // A new effect configured like the template, with a fresh pool of the template's size.
    cParticleEffect* cloneEffect(const cParticleEffect& templateEffect);
    // Effect 0 when the id is absent.
    cParticleEffect* getEffect(int id);
    size_t effectCount() const { return effects.size(); }

    // By id; nothing happens for an absent id.
    void setImage(int id, int imageId);
    void update(int id);
    void pause(int id);
    void resume(int id);
    void restart(int id);
    void draw(int id);

    void updateAll();
    void pauseAll();
    void resumeAll();
    void restartAll();
    void drawAll();

    void clearEffects();

private:
    cParticleEffect* lookup(int id);
    template <typename Action> void forEachButZero(Action action);

    cGraphics* owner;
    std::map<int, cParticleEffect> effects;
};

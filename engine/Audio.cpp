#include "engine/Audio.h"

cAudio::cAudio() = default;
cAudio::~cAudio() = default;

int cAudio::init()
{
    return 0;
}

void cAudio::update() {}

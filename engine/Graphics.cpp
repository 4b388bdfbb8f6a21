#include "engine/Graphics.h"

#include "engine/Services.h"

cGraphics::cGraphics() = default;
cGraphics::~cGraphics() = default;

int cGraphics::init(platform::Window* target)
{
    if (!target)
        return E_FAIL;
    window = target;
    return S_OK;
}

void cGraphics::beginFrame(uint32_t) {}

void cGraphics::endFrame() {}

bool cGraphics::saveScreenshot(const std::string&)
{
    return false;
}

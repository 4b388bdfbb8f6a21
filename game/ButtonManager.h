#pragma once

class cGraphics;

// Owns the screen's buttons and runs their press, release and hover passes.
class cButtonManager {
public:
    explicit cButtonManager(cGraphics* graphics);
    ~cButtonManager();

    void removeAll();

private:
    cGraphics* graphics;
};

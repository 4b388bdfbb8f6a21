#include "game/SaveFile.h"

// Saving arrives with the file-select screen; until then nothing is written or read.
bool writeSave(int)
{
    return false;
}

bool readSave(int)
{
    return false;
}

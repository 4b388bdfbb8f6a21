#pragma once

// The three save slots "file1.sav" to "file3.sav".
bool writeSave(int slot);
bool readSave(int slot);

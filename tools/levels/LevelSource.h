#pragma once
#include <map>
#include <string>
#include <vector>

// A level as its designer writes it: a head of "key: value" lines, a legend that maps
// map characters to cells, and the map as a grid of characters, one row per line.
//
//   sheet: grassy_tiles.png          backdrop, scene1, scene5, music likewise
//   start: 64 960                    player start, pixels
//   exit: 2400 896                   level exit, pixels
//   legend: # T 9 F  ground body     char, solid (T/F), tile type, foreground (T/F)
//   map:
//   ......####....
//
// The map's width is its longest row; shorter rows are padded with empty cells.
struct LevelSource {
    std::map<std::string, std::string> head;
    struct Cell {
        bool solid = false;
        int type = 64;
        bool foreground = false;
    };
    std::map<char, Cell> legend;
    std::vector<std::string> rows;
};

bool parseLevelSource(const std::string& text, LevelSource& out, std::string& error);

// The .tbnl text of a source; false with a reason when a map character has no legend
// entry or a head value is missing.
bool compileLevelSource(const LevelSource& source, std::string& out, std::string& error);

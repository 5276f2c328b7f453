#pragma once
// A small text notation for play fields in tests: one character a cell, one string a field
// row from the top, column 0 first. Cells past the end of a string or below the last string
// have no ground.
//
//   #  no ground          .  floor, empty       1-9  figure of that kind
//   W  wall (kind 41)     D  drop piece         F    frost piece
//   ?  any figure (random content; printed as its kind)
//
// States and target ground are set by the tests themselves where they matter.

#include <cstdint>
#include <string>
#include <vector>

class PlayField;

struct NotationCell
{
    std::uint8_t ground = 0;
    // The level file's content code.
    std::uint8_t code = 0;
};

NotationCell ParseNotationCell(char ch);

// The field's rows 0 to rows - 1 and columns 0 to columns - 1 in the notation, rows joined by
// line feeds. Frost pieces print as F whatever their number.
std::string FieldToText(PlayField& field, int columns, int rows);

// The rows joined by line feeds, to compare with FieldToText.
std::string JoinRows(const std::vector<std::string>& rows);

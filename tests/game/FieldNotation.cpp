/*
 * Turns field characters into level content codes, and a live field back into the same characters,
 * so that tests can compare fields as text. The two directions share the alphabet but are not
 * inverses. A '?' becomes a content code and prints as the kind its cell holds later.
 */
#include "FieldNotation.h"

#include "FigureKind.h"
#include "PlayField.h"

#include <stdexcept>

NotationCell ParseNotationCell(char ch)
{
    NotationCell cell;
    if (ch == '#')
        return cell;
    cell.ground = 1;
    // Digits are shifted up by one because code 1 belongs to '?': '1' gives 2 and '9' gives 10.
    if (ch == '.')
        cell.code = 0;
    else if (ch >= '1' && ch <= '9')
        cell.code = static_cast<std::uint8_t>(ch - '0' + 1);
    else if (ch == 'W')
        cell.code = 100;
    else if (ch == 'D')
        cell.code = 142;
    else if (ch == 'F')
        cell.code = 143;
    else if (ch == '?')
        cell.code = 1;
    else
        throw std::invalid_argument(std::string("unknown field character ") + ch);
    return cell;
}

std::string FieldToText(PlayField& field, int columns, int rows)
{
    std::string out;
    for (int r = 0; r < rows; ++r)
    {
        if (r > 0)
            out.push_back('\n');
        for (int c = 0; c < columns; ++c)
        {
            const std::uint8_t ground = field.GetGround().GetCell(c, r);
            // The figure grid starts one column and one row before the field, so field cell (0, 0)
            // is grid cell (1, 1).
            const std::uint8_t kind = field.GetFigures().CellAt(c + 1, r + 1)->mKind;
            char ch = '?';
            if (kind == 0)
                ch = ground == 0 ? '#' : '.';
            else if (kind <= 9)
                ch = static_cast<char>('0' + kind);
            else if (kind == KIND_DROP)
                ch = 'D';
            else if (IsWallKind(kind))
                ch = 'W';
            else if (IsFrostPieceKind(kind))
                ch = 'F';
            out.push_back(ch);
        }
    }
    return out;
}

std::string JoinRows(const std::vector<std::string>& rows)
{
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        if (i > 0)
            out.push_back('\n');
        out += rows[i];
    }
    return out;
}

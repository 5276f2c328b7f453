#pragma once
// The entry of a table of per-step (or per-mode) member functions that belongs to a step: null
// when the step lies outside the table or has no entry.

#include <cstddef>

template <class Fn, std::size_t N> Fn StepAt(const Fn (&table)[N], int step)
{
    return step >= 0 && static_cast<std::size_t>(step) < N ? table[step] : nullptr;
}

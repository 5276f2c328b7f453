#pragma once
// The motion of the figures after the rules have run: the glides into the cells that gravity
// gave them and the flights in and out of the field.

class FigureMotion
{
public:
    virtual ~FigureMotion() = default;

    virtual void Update(float dt) = 0;
};

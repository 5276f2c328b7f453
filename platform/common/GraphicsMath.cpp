// Row-vector matrix helpers of the graphics stand-in (v' = v x M).

#include "PlatformGraphics.h"

namespace platform
{

// Writes only the diagonal, so a new Matrix4 has to start as zeros.
Matrix4 MatrixIdentity()
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1.0f;
    return r;
}

Matrix4 MatrixScaling(float sx, float sy, float sz)
{
    Matrix4 r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    r.m[3][3] = 1.0f;
    return r;
}

Matrix4 MatrixTranslation(float tx, float ty, float tz)
{
    Matrix4 r = MatrixIdentity();
    // The offsets go in the last row, as (x, y, z, 1) is multiplied from the left.
    r.m[3][0] = tx;
    r.m[3][1] = ty;
    r.m[3][2] = tz;
    return r;
}

// With row vectors the product applies a first, then b.
Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

// Maps l..r and b..t to -1..1 and zn..zf to 0..1; neither pair may be equal. With l = 0 and r =
// 800, x = 800 gives 2 - 1 = 1.
Matrix4 MatrixOrthoOffCenterLH(float l, float r, float b, float t, float zn, float zf)
{
    Matrix4 p;
    p.m[0][0] = 2.0f / (r - l);
    p.m[1][1] = 2.0f / (t - b);
    p.m[2][2] = 1.0f / (zf - zn);
    p.m[3][0] = (l + r) / (l - r);
    p.m[3][1] = (t + b) / (b - t);
    p.m[3][2] = zn / (zn - zf);
    p.m[3][3] = 1.0f;
    return p;
}

} // namespace platform

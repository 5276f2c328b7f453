/*
 * Gives the base reader's defaults: opening succeeds and reading yields nothing.
 */
#include "Sound/SoundReader.h"

bool SoundReader::Open(const std::string&)
{
    return true;
}

int SoundReader::Read(void*, int, bool)
{
    return 0;
}

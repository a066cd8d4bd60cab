/*
 * Holds the current auxiliary windows; a null pointer brings back the do-nothing ones.
 */
#include "ui/AuxWindowsSeam.h"

namespace {
NoAuxWindows g_none;
AuxWindows *g_aux = &g_none;
}  // namespace

AuxWindows &auxWindows()
{
    return *g_aux;
}

void setAuxWindows(AuxWindows *windows)
{
    g_aux = windows ? windows : &g_none;
}

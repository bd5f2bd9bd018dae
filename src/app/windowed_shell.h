// The windowed shell host: the main window's client area, presentation stretched over it,
// and the message pump of a wait for a click.
#pragma once

#include "platform/windows_api.h"

// Installs the host below; the program and the shell's tests do so before start-up.
void InstallWindowedShell();

// Shows the ScreenBitmap over the whole client area. The rows are flipped for the
// bottom-up bitmap and flipped back afterwards, so that what is on the screen bitmap stays
// the right way up for the next presentation.
int PresentToMainWindow();
// StretchDIBits of the pixels behind the header; 0 when there is no header.
int StretchToWindow(HDC dc, int destX, int destY, int destWidth, int destHeight,
                    const BITMAPINFOHEADER* header, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, DWORD rasterOperation, UINT colourUse);
// Handles the pending messages as the main loop would, without frame ticks, stopping after a
// left button message so that a wait sees every press and release; false once the program
// is ending (a quit is then posted again for the main loop to find).
bool PumpPendingMessages();
// Whether the cursor is over the picture: the whole client area in a window, the centred
// picture without its black bands in full screen.
bool CursorOverPicture();

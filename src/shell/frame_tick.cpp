// The frame tick and the camera's start. Speeds are per tick: an offset of 16 pixels moves
// the camera 1/16 of a cell. Positions are unbounded, so the arithmetic wraps at 32 bits.
#include "shell/frame_tick.h"
#include "shell/screen_state.h"
#include "world/world_state.h"

#include "geometry/math_tables.h"
#include "shell/app_state.h"
#include "shell/input_state.h"
#include "shell/screen.h"
#include "shell/shell_host.h"
#include "world/world_draw.h"
#include "world/world_layout.h"

namespace {

// 32-bit products and sums that wrap instead of overflowing.
int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int16_t RoundDownTo16(int16_t value) {
    return static_cast<int16_t>((value >> 4) << 4);
}

} // namespace

void PlaceCameraAtStart() {
    LayoutStartPosition(World().CurrentLayout, &World().MainCamera->position);
}

void RunFrameTicks(TickFunction tick) {
    for (int i = 0; i < kTicksPerMessage; ++i)
        tick();
}

Angle DriftHeading(Angle heading) {
    if ((heading & kHeadingDriftMask) != 0)
        heading = static_cast<Angle>(heading - kHeadingDriftStep);
    return heading;
}

MouseOffset CursorOffsetFromCentre(const Rect* windowRect, int16_t mouseX, int16_t mouseY) {
    const int16_t centreX = FixedToInt(WrapAdd(windowRect->left, windowRect->right) >> 1);
    const int16_t centreY = FixedToInt(WrapAdd(windowRect->top, windowRect->bottom) >> 1);
    return MouseOffset{static_cast<int16_t>(mouseX - centreX),
                       static_cast<int16_t>(mouseY - centreY)};
}

MouseOffset RoundOffsetDownTo16(MouseOffset offset) {
    return MouseOffset{RoundDownTo16(offset.dx), RoundDownTo16(offset.dy)};
}

MouseOffset MouseOffsetFromCentre(const Rect* windowRect, int16_t mouseX, int16_t mouseY) {
    return RoundOffsetDownTo16(CursorOffsetFromCentre(windowRect, mouseX, mouseY));
}

void MoveCameraByMouse(Camera* camera, MouseOffset offset, bool leftButton) {
    const Fixed sine = SinLookup(camera->heading);
    const Fixed cosine = CosLookup(camera->heading);
    Vector3& p = camera->position;
    p.x = WrapAdd(p.x, WrapMul(cosine, offset.dx) >> 8);
    p.y = WrapAdd(p.y, WrapMul(sine, offset.dx) >> 8);
    if (!leftButton) {
        p.z = WrapAdd(p.z, -offset.dy * 256);
    } else {
        p.y = WrapAdd(p.y, -(WrapMul(cosine, offset.dy) >> 8));
        p.x = WrapAdd(p.x, WrapMul(sine, offset.dy) >> 8);
    }
    if (p.z < 0)
        p.z = 0;
}

void FrameTick() {
    FrameTickWith(ReadTickInput());
}

// The WindowRect is the client area as the last presentation read it, so the offset is
// measured from the centre of the picture the user saw.
TickInput ReadTickInput() {
    // While the user is away from the picture (as the host judges it) the camera is held.
    const ShellHost& host = CurrentShellHost();
    if (host.holdCameraInput != nullptr && host.holdCameraInput())
        return TickInput{};
    const MousePosition mouse = GetMousePosition();
    return TickInput{CursorOffsetFromCentre(&Screen().WindowRect, mouse.x, mouse.y),
                     IsLeftButtonDown() != 0};
}

void FrameTickWith(const TickInput& input, const FaceSink* faces) {
    Camera* camera = World().MainCamera;
    camera->heading = DriftHeading(camera->heading);
    MoveCameraByMouse(camera, RoundOffsetDownTo16(input.cursor), input.leftButton);
    DrawWorldFrame(World(), faces);
    PresentScreen();
}

// The pictures of the bundled level, drawn in the level palette's ramps (level_palette.h).
// Solid textures are 64 x 64 and keep their corners apart so that the reader draws them
// opaque; see-through textures and sprites leave their four corners clear, so that the
// reader draws them transparent without changing any of their colours.
#pragma once

#include <vector>

#include "canvas.h"

// Solid cube sides.
IndexedImage BrickImage();
IndexedImage StoneImage();
IndexedImage PlanksImage();
IndexedImage CrateSideImage();
IndexedImage CrateTopImage();
IndexedImage GrassTopImage();
IndexedImage GrassSideImage();
IndexedImage EarthImage();
IndexedImage SandImage();

// See-through cube sides: a window frame with clear panes, the same frame filled for darkened
// glass, and the frames of the water surface's ripple.
IndexedImage GlassImage();
IndexedImage CaseGlassImage(); // one clear pane in a frame, for a case of many cells
IndexedImage SmokedGlassImage();
constexpr int kWaterFrames = 4;
IndexedImage WaterImage(int frame);

// 128 x 64, shown across four cells by two: a picture of the valley under a rising sun.
IndexedImage MuralImage();

// Sprites standing in cells.
IndexedImage SignImage(); // transposed: the sprite lies along the depth axis
IndexedImage FlowersImage();
IndexedImage TreeImage(); // 64 x 128, two cells tall
IndexedImage RugImage();
constexpr int kFlameFrames = 4;
IndexedImage TorchImage(int frame);

// Actors.
IndexedImage BallImage();    // 32 x 32
IndexedImage StatueImage();  // 64 x 64
IndexedImage BeetleImage();  // 32 x 32
IndexedImage FireflyImage(); // 16 x 16

// 160 x 112: drawn doubled, it covers the screen behind the world.
IndexedImage SkyImage();

// Registering the commands that make objects. Ids go by the order of registration and
// definition files rely on them: start-up registers each as its subsystem starts, giving
// NEWBITMAP 70, NEWPALETTE 71, NEWTEXTURE 72, NEWCAMERA 73, NEWACTORTYPE 74, NEWCUBETYPE 75
// and NEWWORLDLAYOUT 76. Each call appends one more entry.
#pragma once

void RegisterBitmapCommand();
void RegisterPaletteCommand();
void RegisterTextureCommand();
void RegisterCameraCommand();
void RegisterActorTypeCommand();
void RegisterCubeTypeCommand();
void RegisterWorldLayoutCommand();

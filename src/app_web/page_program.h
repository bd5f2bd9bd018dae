// The program on a page: the same WinMain and window procedure as the desktop's, over the
// browser back end, with the page's content under root and its help pages beside it.
#pragma once

// Runs the program on the start level until the right button (or a stop) ends it, then
// lets "Start again" run it afresh in the same module.
void RunPageProgram();

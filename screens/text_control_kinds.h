#pragma once
// Registers the scrolling text (3), static text (2) and group box (12) with the control factory,
// so that screens can make them by type code. Called once at start-up; calling it again changes
// nothing.
void RegisterTextControlKinds();

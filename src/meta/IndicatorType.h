#pragma once

/// The role of an off-screen indicator widget, fixed by its template: a box drawn over a raft
/// that is on screen, or an arrow at the screen edge pointing toward one that is not.
enum class IndicatorType { BOX = 0, ARROW = 1 };

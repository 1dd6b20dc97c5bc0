#pragma once
// The zoom steps of the view menu and the presets of the zoom button, in percent.
#include <array>

namespace app {

inline constexpr int kMinZoom = 40;
inline constexpr int kMaxZoom = 400;
inline constexpr int kZoomStep = 30;

// Zoom out: 70 or less gives 40, otherwise 30 less. Zoom in: 370 or more gives 400, otherwise 30 more.
int ZoomedOut(int zoom);
int ZoomedIn(int zoom);

struct TZoomPreset {
    int Tag;
    int Zoom;
};
// The presets of the zoom button, Tags 50001 to 50013.
inline constexpr std::array<TZoomPreset, 13> kZoomPresets = {{{50001, 400},
                                                              {50002, 350},
                                                              {50003, 300},
                                                              {50004, 250},
                                                              {50005, 200},
                                                              {50006, 150},
                                                              {50007, 120},
                                                              {50008, 100},
                                                              {50009, 80},
                                                              {50010, 70},
                                                              {50011, 60},
                                                              {50012, 50},
                                                              {50013, 40}}};
// The preset's Tag of a zoom, 0 when no preset has it.
int ZoomPresetTag(int zoom);

} // namespace app

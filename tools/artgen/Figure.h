// The soldier figure shared by the hero and the foot soldiers: a small jointed body drawn from
// shaded parts, so every pose and frame is computed instead of hand-placed.
#pragma once

#include "tools/artgen/Raster.h"

namespace art {

struct Look {
    Ramp skin = ramp::skin;
    Ramp torso = ramp::skin;   // bare chest for the hero
    Ramp sleeve = ramp::skin;  // bare arms for the hero
    Ramp trousers = ramp::trousers;
    Ramp boots = ramp::boot;
    Ramp gun = ramp::gun;
    bool helmet = false;  // grey helmet instead of hair and headband
    bool strap = true;    // bandolier across the chest
};

Look heroLook();
Look soldierLook();

// Upper-body pose, relative to the waist point (which sits 16 px above the feet).
struct UpperPose {
    float gunAngle = 0;  // degrees, 0 right, 90 up
    int recoil = 0;      // gun and shoulders pushed back by this many pixels
    int lean = 0;        // shoulders moved forward (+) or back (-)
    int band = 0;        // headband tail phase
    bool gun = true;
    bool armsUp = false;  // thrown up (hit, or throwing)
    float throwArm = -1;  // >= 0: the front arm swings a throw at this angle (degrees), no gun
};

// Draws the upper body with its waist at (wx, wy), facing right, unoutlined.
// Returns the muzzle point (or the throwing hand).
Pt drawUpper(Canvas& c, int wx, int wy, const Look& look, const UpperPose& pose);

// Leg pose by joint angles from the vertical (degrees, + forward) and knee bend (+ back).
struct Leg {
    float thigh = 0, knee = 0;
};
struct LowerPose {
    Leg front, back;
    int kneel = 0;  // hips lowered by this many pixels
};
// Draws hips and legs with the feet's ground point at (fx, fy), facing right, unoutlined.
void drawLower(Canvas& c, int fx, int fy, const Look& look, const LowerPose& pose);

// The eight frames of the run cycle and the standing pose.
LowerPose runPose(int frame);
LowerPose standPose();

// A soldier lying on his belly with the rifle forward: the waist at (wx, groundY - 6).
// Returns the muzzle point.
Pt drawProne(Canvas& c, int wx, int groundY, const Look& look, int recoil, bool legs, bool upper);

// The curled somersault ball centred on (cx, cy).
void drawBall(Canvas& c, int cx, int cy, const Look& look);

// Head with hair and headband (or helmet) whose chin is at (x, y); x is its back edge.
void drawHead(Canvas& c, int x, int y, const Look& look, int band);

}  // namespace art

// StepTowards: the way keepers and players step towards a target along one axis, with its dead zone.
#ifndef KICKABOUT_SIM_STEPTOWARDS_H
#define KICKABOUT_SIM_STEPTOWARDS_H

// A target within this distance on an axis needs no step on that axis.
constexpr double kDeadZone = 4.5;

// 1 towards a target beyond the dead zone ahead on the axis, -1 towards one behind, else 0.
inline float stepTowards(double target, double pos) {
    float step = 0.0f;
    if (target - kDeadZone > pos) {
        step = 1.0f;
    }
    if (target + kDeadZone < pos) {
        step = -1.0f;
    }
    return step;
}

#endif

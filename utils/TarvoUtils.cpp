/*
 * Stateless helpers for text, files and numbers; for headings, TurnTowards may step outside 0..360
 * and one WrapAngle call corrects a small overshoot.
 */
#include "utils/TarvoUtils.h"

#include "utils/Trunc.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>

std::string IntToText(int value) { return std::to_string(value); }

bool FileFound(const std::string& fileName) {
    std::FILE* file = std::fopen(fileName.c_str(), "r");
    if (file == nullptr) return false;
    // A folder opens for reading here, but it is no text file.
    struct stat info {};
    const bool regular = fstat(fileno(file), &info) == 0 && !S_ISDIR(info.st_mode);
    // Closed before the result is combined, so a folder's handle is released too.
    const bool closed = std::fclose(file) == 0;
    return regular && closed;
}

bool TextToBool(const std::string& s) { return s == "TRUE"; }

void SetVec2(TVector2f& v, float a, float b) {
    v[0] = a;
    v[1] = b;
}

void AddTo(float& v, float d) { v += d; }

void WrapAngle(float& a) {
    if (a > 360.0f) {
        a -= 360.0f;
    } else if (a < 0.0f) {
        a += 360.0f;
    }
}

// The abscissa comes first, the reverse of std::atan2: ArcTan2(0, 1) is pi/2.
Wide ArcTan2(double a, double b) { return std::atan2(static_cast<Wide>(b), static_cast<Wide>(a)); }

bool TurnTowards(float& angle, float target, float rate) {
    const Wide r = rate;
    // With rate 5, 12 and 14 share band 2 and count as reached; 14 and 15 do not.
    if (Trunc(angle / r) == Trunc(target / r)) return true;

    float step;
    // The seam cases must precede the plain comparison, which would send 10 up to 350 rather than
    // down through 0.
    if (angle < 90.0f && target > 270.0f) {
        step = -rate;
    } else if (angle < 45.0f && target > 225.0f) {
        step = -rate;
    } else if (angle < 135.0f && target > 315.0f) {
        step = -rate;
    } else if (angle > 270.0f && target < 90.0f) {
        step = rate;
    } else if (angle > 225.0f && target < 45.0f) {
        step = rate;
    } else if (angle > 315.0f && target < 135.0f) {
        step = rate;
    } else if (angle > target) {
        step = -rate;
    } else if (angle < target) {
        step = rate;
    } else {
        return false;  // equal bands were handled above; only NaN lands here
    }
    // An angle of 2 with rate 5 becomes -3, which WrapAngle turns into 357.
    angle += step;
    return false;
}

float Max4(float a, float b, float c, float d) {
    // Comparisons with NaN pick the right-hand value: NaN in a is dropped, in d returned.
    float m = a > b ? a : b;
    m = m > c ? m : c;
    return m > d ? m : d;
}

/*
 * Turns a material key into ramps and accents of sRGB-encoded colours. A metal key reads its six
 * colours straight from a table; a tinted key takes a hue and saturation from one table and
 * lightness steps from another, and each step goes through okhsl_to_srgb. That conversion finds
 * how much chroma the hue can hold at the given lightness, picks a chroma by saturation, then goes
 * through linear light to encoded components. The functions share no state, so calls may come in
 * any order.
 */
#include "client/lpc/lpc_materials.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace client {

namespace {

// The tier of `key` when it is exactly "{family}_t{1..11}", else 0.
int tier_of(std::string_view key, std::string_view family) {
  // When the key is just the family name, substr starts at its very end and gives "", so the test
  // fails cleanly; starts_with keeps that position within the key.
  if (!key.starts_with(family) || key.substr(family.size(), 2) != "_t") return 0;
  const std::string_view digits = key.substr(family.size() + 2);
  // Comparing text rather than parsing a number refuses near misses: "metal_t05", "metal_t12" and
  // "metal_t5x" all give 0, while "metal_t11" gives 11. A result above 0 can therefore index the
  // tier tables as t - 1.
  for (int t = 1; t <= LPCMaterials::TIERS; ++t)
    if (digits == std::to_string(t)) return t;
  return 0;
}

// ---- Okhsl, over Oklab (published definition by Björn Ottosson).

struct Lab {
  double L, a, b;
};
struct LC {
  double L, C;
};
// Slopes of the gamut triangle: S is chroma over lightness, T is chroma over (1 - lightness).
struct ST {
  double S, T;
};

// Results are linear light and are not clamped: a colour outside the gamut gives components below
// 0 or above 1, and find_cusp needs those raw values.
Rgb oklab_to_linear_srgb(Lab c) {
  const double l_ = c.L + 0.3963377774 * c.a + 0.2158037573 * c.b;
  const double m_ = c.L - 0.1055613458 * c.a - 0.0638541728 * c.b;
  const double s_ = c.L - 0.0894841775 * c.a - 1.2914855480 * c.b;
  const double l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
  return {+4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
          -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
          -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

// Largest saturation C/L inside sRGB for the hue (a, b), a and b normalised:
// a polynomial first guess refined by one Halley step on the channel that
// clips first.
double compute_max_saturation(double a, double b) {
  double k0, k1, k2, k3, k4, wl, wm, ws;
  // Each branch picks the starting polynomial together with the matrix row of the channel that
  // reaches zero first: red, green, then blue. The three weights must stay equal to that row in
  // oklab_to_linear_srgb, or the refinement would aim at another boundary.
  if (-1.88170328 * a - 0.80936493 * b > 1) {
    k0 = 1.19086277, k1 = 1.76576728, k2 = 0.59662641, k3 = 0.75515197, k4 = 0.56771245;
    wl = 4.0767416621, wm = -3.3077115913, ws = 0.2309699292;
  } else if (1.81444104 * a - 1.19445276 * b > 1) {
    k0 = 0.73956515, k1 = -0.45954404, k2 = 0.08285427, k3 = 0.12541070, k4 = 0.14503204;
    wl = -1.2684380046, wm = 2.6097574011, ws = -0.3413193965;
  } else {
    k0 = 1.35733652, k1 = -0.00915799, k2 = -1.15130210, k3 = -0.50559606, k4 = 0.00692167;
    wl = -0.0041960863, wm = -0.7034186147, ws = 1.7076147010;
  }
  double S = k0 + k1 * a + k2 * b + k3 * a * a + k4 * a * b;
  const double k_l = 0.3963377774 * a + 0.2158037573 * b;
  const double k_m = -0.1055613458 * a - 0.0638541728 * b;
  const double k_s = -0.0894841775 * a - 1.2914855480 * b;
  // Worked at lightness 1, where chroma equals saturation. f below is then the chosen channel's
  // linear value, zero on the gamut boundary, with f1 and f2 its first and second derivatives in
  // S.
  const double l_ = 1 + S * k_l, m_ = 1 + S * k_m, s_ = 1 + S * k_s;
  const double l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
  const double l_dS = 3 * k_l * l_ * l_, m_dS = 3 * k_m * m_ * m_, s_dS = 3 * k_s * s_ * s_;
  const double l_dS2 = 6 * k_l * k_l * l_, m_dS2 = 6 * k_m * k_m * m_, s_dS2 = 6 * k_s * k_s * s_;
  const double f = wl * l + wm * m + ws * s;
  const double f1 = wl * l_dS + wm * m_dS + ws * s_dS;
  const double f2 = wl * l_dS2 + wm * m_dS2 + ws * s_dS2;
  return S - f * f1 / (f1 * f1 - 0.5 * f * f2);
}

LC find_cusp(double a, double b) {
  const double S_cusp = compute_max_saturation(a, b);
  const Rgb rgb = oklab_to_linear_srgb({1, S_cusp * a, S_cusp * b});
  // Scaling lightness and chroma together by x scales linear light by x cubed. The cube root of 1
  // / largest channel is therefore the lightness at which that channel just reaches 1.
  const double L_cusp = std::cbrt(1 / std::max({rgb.r, rgb.g, rgb.b}));
  return {L_cusp, L_cusp * S_cusp};
}

// Where the line from (L0, 0) to (L1, C1) leaves the sRGB gamut, as t.
double find_gamut_intersection(double a, double b, double L1, double C1, double L0, LC cusp) {
  double t;
  // Below the cusp the boundary is taken as a straight line to black and the crossing is direct.
  // Above it the straight line to white is a first guess, refined by one step. With L1 equal to L0
  // and C1 = 1, as get_Cs calls it, t is the chroma itself.
  if ((L1 - L0) * cusp.C - (cusp.L - L0) * C1 <= 0) {
    t = cusp.C * L0 / (C1 * cusp.L + cusp.C * (L0 - L1));
  } else {
    t = cusp.C * (L0 - 1) / (C1 * (cusp.L - 1) + cusp.C * (L0 - L1));
    const double dL = L1 - L0, dC = C1;
    const double k_l = 0.3963377774 * a + 0.2158037573 * b;
    const double k_m = -0.1055613458 * a - 0.0638541728 * b;
    const double k_s = -0.0894841775 * a - 1.2914855480 * b;
    const double l_dt = dL + dC * k_l, m_dt = dL + dC * k_m, s_dt = dL + dC * k_s;
    const double L = L0 * (1 - t) + t * L1, C = t * C1;
    const double l_ = L + C * k_l, m_ = L + C * k_m, s_ = L + C * k_s;
    const double l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
    const double ldt = 3 * l_dt * l_ * l_, mdt = 3 * m_dt * m_ * m_, sdt = 3 * s_dt * s_ * s_;
    const double ldt2 = 6 * l_dt * l_dt * l_, mdt2 = 6 * m_dt * m_dt * m_, sdt2 = 6 * s_dt * s_dt * s_;
    auto step = [&](double wl, double wm, double ws) {
      const double r = wl * l + wm * m + ws * s - 1;
      const double r1 = wl * ldt + wm * mdt + ws * sdt;
      const double r2 = wl * ldt2 + wm * mdt2 + ws * sdt2;
      const double u = r1 / (r1 * r1 - 0.5 * r * r2);
      // A channel whose step points the wrong way gets the largest double, so the minimum below
      // passes over it and the nearest real limit wins.
      return u >= 0 ? -r * u : std::numeric_limits<double>::max();
    };
    t += std::min({step(4.0767416621, -3.3077115913, 0.2309699292),
                   step(-1.2684380046, 2.6097574011, -0.3413193965),
                   step(-0.0041960863, -0.7034186147, 1.7076147010)});
  }
  return t;
}

// A polynomial fit in the hue direction, giving a smooth triangle inside the true one; get_Cs
// builds its middle chroma from it.
ST get_ST_mid(double a, double b) {
  const double S =
      0.11516993 + 1 / (7.44778970 + 4.15901240 * b +
                        a * (-2.19557347 + 1.75198401 * b +
                             a * (-2.13704948 - 10.02301043 * b + a * (-4.24894561 + 5.38770819 * b + 4.69891013 * a))));
  const double T =
      0.11239642 + 1 / (1.61320320 - 0.68124379 * b +
                        a * (0.40370612 + 0.90148123 * b +
                             a * (-0.27087943 + 0.61223990 * b + a * (0.00299215 - 0.45399568 * b - 0.14661872 * a))));
  return {S, T};
}

struct Cs {
  double C_0, C_mid, C_max;
};

// The three chromas that okhsl_to_srgb interpolates between: C_0 sets the slope near grey, C_mid
// is reached at saturation 0.8 and C_max at 1. L must lie strictly between 0 and 1, since both L
// and 1 - L end up in divisors.
Cs get_Cs(double L, double a, double b) {
  const LC cusp = find_cusp(a, b);
  const double C_max = find_gamut_intersection(a, b, L, 1, L, cusp);
  const ST ST_max{cusp.C / cusp.L, cusp.C / (1 - cusp.L)};
  const ST ST_mid = get_ST_mid(a, b);
  // How far the real boundary departs from the plain triangle at this lightness; C_mid is scaled
  // by it to follow the same bulge.
  const double k = C_max / std::min(L * ST_max.S, (1 - L) * ST_max.T);
  const double Ca = L * ST_mid.S, Cb = (1 - L) * ST_mid.T;
  // A soft minimum of the two triangle sides: it stays below both and rounds the corner where they
  // meet, so chroma has no kink there as lightness changes.
  const double C_mid = 0.9 * k * std::sqrt(std::sqrt(1 / (1 / (Ca * Ca * Ca * Ca) + 1 / (Cb * Cb * Cb * Cb))));
  const double C0a = L * 0.4, C0b = (1 - L) * 0.8;
  const double C_0 = std::sqrt(1 / (1 / (C0a * C0a) + 1 / (C0b * C0b)));
  return {C_0, C_mid, C_max};
}

constexpr double TOE_K1 = 0.206, TOE_K2 = 0.03, TOE_K3 = (1 + TOE_K1) / (1 + TOE_K2);
// Maps Okhsl lightness to Oklab lightness. TOE_K3 is chosen so that the ends stay fixed: 0 gives 0
// and 1 gives 1.
double toe_inv(double x) { return (x * x + TOE_K1 * x) / (TOE_K3 * (x + TOE_K2)); }

double srgb_encode(double x) { return x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1 / 2.4) - 0.055; }

}  // namespace

Rgb LPCMaterials::from_hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

Rgb LPCMaterials::okhsl_to_srgb(double h, double s, double l) {
  // The ends must return before get_Cs, which would divide by zero at black or white; hue and
  // saturation do not matter there.
  if (l >= 1) return {1, 1, 1};
  if (l <= 0) return {0, 0, 0};
  const double a_ = std::cos(2 * std::numbers::pi * h), b_ = std::sin(2 * std::numbers::pi * h);
  const double L = toe_inv(l);
  const Cs cs = get_Cs(L, a_, b_);
  constexpr double mid = 0.8, mid_inv = 1.25;
  double C;
  // The two curves meet at C_mid. At s = 0 the first gives 0, and as s nears 0.8 its t nears 1 and
  // C nears C_mid; the second starts there with t = 0 and reaches C_max at s = 1.
  if (s < mid) {
    const double t = mid_inv * s;
    const double k_1 = mid * cs.C_0;
    const double k_2 = 1 - k_1 / cs.C_mid;
    C = t * k_1 / (1 - k_2 * t);
  } else {
    const double t = (s - mid) / (1 - mid);
    const double k_0 = cs.C_mid;
    const double k_1 = (1 - mid) * cs.C_mid * cs.C_mid * mid_inv * mid_inv / cs.C_0;
    const double k_2 = 1 - k_1 / (cs.C_max - cs.C_mid);
    C = k_0 + t * k_1 / (1 - k_2 * t);
  }
  const Rgb lin = oklab_to_linear_srgb({L, C * a_, C * b_});
  // The gamut edge is approximated, so a component can land slightly outside 0-1. Negative values
  // take the linear part of srgb_encode, which keeps them away from pow, and are then clamped to
  // 0.
  auto enc = [](double x) { return std::clamp(srgb_encode(x), 0.0, 1.0); };
  return {enc(lin.r), enc(lin.g), enc(lin.b)};
}

// A key without an underscore is returned whole, because find gives npos and substr then takes
// everything.
std::string LPCMaterials::family(std::string_view key) { return std::string(key.substr(0, key.find('_'))); }

std::optional<LPCMaterials::HueSat> LPCMaterials::hue_sat(std::string_view key) {
  if (int t = tier_of(key, "leather")) return HUE_SAT[t - 1].leather;
  if (int t = tier_of(key, "wand")) return HUE_SAT[t - 1].wand;
  if (int t = tier_of(key, "book")) return HUE_SAT[t - 1].book;
  if (int t = tier_of(key, "cloth")) return HUE_SAT[t - 1].cloth;
  return std::nullopt;
}

std::vector<Rgb> LPCMaterials::palette(std::string_view key) {
  std::vector<Rgb> out;
  if (int t = tier_of(key, "metal")) {
    for (uint32_t hex : METAL[t - 1]) out.push_back(from_hex(hex));
    return out;
  }
  const auto hs = hue_sat(key);
  if (!hs) return out;
  const std::string fam = family(key);
  // The fallback also keeps the pointer valid for wand and book, so it is never null below.
  const auto* lights = &LIGHTS[0].steps;  // leather's row serves families without one
  for (const LightRow& row : LIGHTS)
    if (row.family == fam) lights = &row.steps;
  // For leather_t9 this is 0.62 × 1.2 = 0.744, and its two end colours get 0.372. The cap takes
  // effect for table saturations above about 0.708.
  const double sat = std::min(hs->sat * SAT_GAIN, SAT_CAP);
  for (size_t i = 0; i < lights->size(); ++i) {
    const bool end = i == 0 || i + 1 == lights->size();  // darkest and lightest are muted
    out.push_back(okhsl_to_srgb(hs->hue, end ? sat * 0.5 : sat, (*lights)[i]));
  }
  return out;
}

std::array<Rgb, 3> LPCMaterials::accent(std::string_view key) {
  Accent set = GOLD;
  // Matches the whole key without checking its tier, so an unknown key simply keeps the default.
  // The loop runs on after a match: were a key listed twice, the later row would win.
  for (const AccentRow& row : ACCENT)
    if (row.key == key) set = row.set;
  return {from_hex(set[0]), from_hex(set[1]), from_hex(set[2])};
}

}  // namespace client

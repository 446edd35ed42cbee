/*
 * Converts latitude and longitude to a grid reference by a series expansion around the central
 * meridian, then turns the metres into two letters and two three-digit numbers. The result is
 * marked ok only at the very end, so each early return leaves it false.
 */
#include "maps/national_grid.h"

#include <cmath>

#include "util/text.h"

namespace qeva {

GridRef national_grid_reference(double lat, double lon) {
    GridRef g;
    // The negated form also turns away a latitude or longitude that is not a number.
    if (!(lat >= 49 && lat <= 60 && lon >= -2 && lon <= 8)) return g;
    // Lengths in metres; the grid's constants.
    const double a = 6377563.396, b = 6356256.909, f0 = 0.9996012717;
    const double e2 = (a * a - b * b) / (a * a), n = (a - b) / (a + b);
    const double pi = 3.14159265358979323846;
    const double phi = lat * pi / 180, phi0 = 49 * pi / 180;
    // Degrees east of the central meridian at 2 W, in radians. The sign of lon is flipped first:
    // 0.125 W gives 1.875 degrees.
    const double dl = (-lon - -2.0) * pi / 180;
    const double af = a * f0, bf = b * f0;
    const double s = std::sin(phi), c = std::cos(phi), t = std::tan(phi);
    const double nu = af / std::sqrt(1 - e2 * s * s);
    const double rho = af * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
    const double eta2 = nu / rho - 1;
    const double dp = phi - phi0, sp = phi + phi0;
    const double n2 = n * n, n3 = n2 * n;
    // Distance along the meridian from 49 N to the given latitude, scaled by f0.
    const double m = bf * ((1 + n + 5.0 / 4 * n2 + 5.0 / 4 * n3) * dp -
                           (3 * n + 3 * n2 + 21.0 / 8 * n3) * std::sin(dp) * std::cos(sp) +
                           (15.0 / 8 * n2 + 15.0 / 8 * n3) * std::sin(2 * dp) * std::cos(2 * sp) -
                           35.0 / 24 * n3 * std::sin(3 * dp) * std::cos(3 * sp));
    const double t2 = t * t, t4 = t2 * t2, c3 = c * c * c, c5 = c3 * c * c;
    // The false origin lies 100 km north of the true one, hence the subtraction; the 400000 added
    // to the easting moves it west of the country.
    const double i = m - 100000;
    const double ii = nu / 2 * s * c;
    const double iii = nu / 24 * s * c3 * (5 - t2 + 9 * eta2);
    const double iiia = nu / 720 * s * c5 * (61 - 58 * t2 + t4);
    const double iv = nu * c;
    const double v = nu / 6 * c3 * (nu / rho - t2);
    const double vi = nu / 120 * c5 * (5 - 18 * t2 + t4 + 14 * eta2 - 58 * t2 * eta2);
    const double l2 = dl * dl;
    g.northing = i + ii * l2 + iii * l2 * l2 + iiia * l2 * l2 * l2;
    g.easting = 400000 + iv * dl + v * l2 * dl + vi * l2 * l2 * dl;
    // South or west of the false origin the letters are not defined.
    if (g.easting < 0 || g.northing < 0) return g;
    // The 100 m square the point lies in.
    const long e = static_cast<long>(std::floor(g.easting / 100));
    const long nn = static_cast<long>(std::floor(g.northing / 100));
    const std::string letters = "     VWXYZQRSTULMNOPFGHJKABCDE";
    // The five leading blanks make the first letter number 6. For e = 5299 and nn = 1803, big is
    // 14, a T, and small is 11, a Q; the remainders give 299 803.
    const long big = 5 * (nn / 5000 + 2) + e / 5000 + 3;
    const long small = 5 * ((nn / 1000) % 5 + 1) + (e / 1000) % 5 + 1;
    if (big < 6 || big > 30 || small < 6 || small > 30) return g;
    g.text = mid(letters, static_cast<int>(big), 1) + mid(letters, static_cast<int>(small), 1) +
             " " + zero_pad(e % 1000, 3) + " " + zero_pad(nn % 1000, 3);
    g.ok = true;
    return g;
}

}  // namespace qeva

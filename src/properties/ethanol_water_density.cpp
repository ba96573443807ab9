// The international alcoholometric formula (OIML R 22, 1975; Council
// Directive 76/766/EEC, Annex):
//
//   rho(p, t) = A1 + sum(k = 2 .. 12) A_k p^(k-1) + sum(k = 1 .. 6) B_k (t - 20)^k
//               + sum(i = 1 .. 5) sum(k = 1 .. m_i) C_i,k p^k (t - 20)^i,
//   m = 11, 10, 9, 4, 2,
//
// rho in kg/m3, p the mass fraction of ethanol, t in degC. The coefficients
// are those published there, digit for digit. Each sum is evaluated by
// Horner's rule.

#include "properties/ethanol_water_density.h"

#include <array>
#include <cstddef>
#include <span>

namespace rectify {
namespace {

constexpr std::array<long double, 12> kA = {
    998.20123L,     -192.9769495L, 389.1238958L,  -1668.103923L,  13522.15441L, -88292.78388L,
    306287.4042L,   -613838.1234L, 747017.2998L,  -547846.1354L,  223446.0334L, -39032.85426L,
};

constexpr std::array<long double, 6> kB = {
    -0.20618513L, -5.2682542e-3L, 3.6130013e-5L, -3.8957702e-7L, 7.1693540e-9L, -9.9739231e-11L,
};

constexpr std::array<long double, 11> kC1 = {
    0.1693443461530087L,  -10.46914743455169L, 71.96353469546523L,  -704.7478054272792L,
    3924.090430035045L,   -12101.64659068747L, 22486.46550400788L,  -26055.62982188164L,
    18523.73922069467L,   -7420.201433430137L, 1285.617841998974L,
};
constexpr std::array<long double, 10> kC2 = {
    -0.01193013005057010L, 0.2517399633803461L, -2.170575700536993L, 13.53034988843029L,
    -50.29988758547014L,   109.6355666577570L,  -142.2753946421155L, 108.0435942856230L,
    -44.14153236817392L,   7.442971530188783L,
};
constexpr std::array<long double, 9> kC3 = {
    -6.802995733503803e-4L, 1.876837790289664e-2L, -0.2002561813734156L,
    1.022992966719220L,     -2.895696483903638L,   4.810060584300675L,
    -4.672147440794683L,    2.458043105903461L,    -0.5411227621436812L,
};
constexpr std::array<long double, 4> kC4 = {
    4.075376675622027e-6L, -8.763058573471110e-6L, 6.515031360099368e-6L, -1.515784836987210e-6L,
};
constexpr std::array<long double, 2> kC5 = {-2.788074354782409e-8L, 1.345612883493354e-8L};

// sum(k = 0 .. n - 1) c[k] x^k.
long double Polynomial(std::span<const long double> c, long double x) {
  long double sum = 0;
  for (std::size_t k = c.size(); k-- > 0;) sum = sum * x + c[k];
  return sum;
}

}  // namespace

long double EthanolWaterDensity(long double p, long double t) {
  const long double tau = t - kStrengthReference;
  // The C terms start at p^1 and (t - 20)^1: p times a polynomial in p for
  // each power of tau, tau times a polynomial in tau over those.
  const std::array<long double, 5> byTau = {p * Polynomial(kC1, p), p * Polynomial(kC2, p), p * Polynomial(kC3, p),
                                            p * Polynomial(kC4, p), p * Polynomial(kC5, p)};
  return Polynomial(kA, p) + tau * Polynomial(kB, tau) + tau * Polynomial(byTau, tau);
}

long double EthanolWaterStrength(long double p) {
  constexpr long double kPercent = 100.0L;
  return kPercent * p * EthanolWaterDensity(p, kStrengthReference) / EthanolWaterDensity(1, kStrengthReference);
}

}  // namespace rectify

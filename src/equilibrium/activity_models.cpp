#include "equilibrium/activity_models.h"

#include <cmath>

#include "equilibrium/equilibrium_errors.h"
#include "properties/interpolation.h"

namespace rectify {

namespace {

// Molar volumes V(1 .. n) of the case components at theta, from their
// density tables (degrees Celsius), for the volume ratios of Wilson and NRTL.
void MolarVolumes(ComponentTableReader& tables, int n, long double theta, long double (&v)[kMaxComponents + 1]) {
  const long double t = case_units::CelsiusOf(theta);
  for (int j = 1; j <= n; ++j) v[j] = tables.MolarVolume(j, t);
}

}  // namespace

// a^b = exp(b ln a) for a > 0; 0^b = 0 (b != 0), 0^0 = 1; a negative or
// undefined base is a failure of the evaluation.
long double Power(long double a, long double b) {
  if (a > 0) return expl(b * logl(a));
  if (a == 0) return b != 0 ? 0.0L : 1.0L;
  throw PowerDomainError(a);  // a < 0 or NaN
}

// Wilson, with Lambda(i, j) = (V(j) / V(i)) exp(-W(i, j) / theta), Lambda(i, i) = 1:
//   ln gamma(k) = 1 - ln S(k) - sum_i x(i) Lambda(i, k) / S(i),
//   S(i) = sum_j x(j) Lambda(i, j).
void WilsonGamma(const Mixture& mixture, ComponentTableReader& tables, long double theta, const ComponentVector& x,
                 ComponentVector& gamma) {
  const int n = mixture.ComponentCount;
  const ComponentMatrix& w = mixture.Parameters.WilsonEnergy;
  long double v[kMaxComponents + 1];
  MolarVolumes(tables, n, theta, v);

  long double lambda[kMaxComponents + 1][kMaxComponents + 1];
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) lambda[i][j] = i == j ? 1.0L : (v[j] / v[i]) * expl(-w[i][j] / theta);
  }
  long double s[kMaxComponents + 1];
  for (int i = 1; i <= n; ++i) {
    long double sum = 0;
    for (int j = 1; j <= n; ++j) sum += x[j] * lambda[i][j];
    s[i] = sum;
  }
  long double u[kMaxComponents + 1];
  for (int k = 1; k <= n; ++k) {
    long double sum = 0;
    for (int i = 1; i <= n; ++i) sum += x[i] * lambda[i][k] / s[i];
    u[k] = sum;
  }
  for (int k = 1; k <= n; ++k) gamma[k] = expl(1 - u[k]) / s[k];
}

// NRTL, with tau(i, j) = E(i, j) / theta, G(i, j) = (V(j) / V(i)) exp(-alpha(i, j) tau(i, j)),
// tau(i, i) = 0, G(i, i) = 1, S(i) = sum_j x(j) G(j, i), C(i) = sum_j x(j) G(j, i) tau(j, i):
//   ln gamma(i) = C(i) / S(i) + sum_j [x(j) G(i, j) / S(j)] (tau(i, j) - C(j) / S(j)).
void NrtlGamma(const Mixture& mixture, ComponentTableReader& tables, long double theta, const ComponentVector& x,
               ComponentVector& gamma) {
  const int n = mixture.ComponentCount;
  const ComponentMatrix& e = mixture.Parameters.NrtlEnergy;
  const ComponentMatrix& alpha = mixture.Parameters.NrtlAlpha;
  long double v[kMaxComponents + 1];
  MolarVolumes(tables, n, theta, v);

  long double tau[kMaxComponents + 1][kMaxComponents + 1];
  long double g[kMaxComponents + 1][kMaxComponents + 1];
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      if (i == j) {
        tau[i][j] = 0;
        g[i][j] = 1;
      } else {
        tau[i][j] = e[i][j] / theta;
        g[i][j] = (v[j] / v[i]) * expl(-alpha[i][j] * tau[i][j]);
      }
    }
  }
  long double s[kMaxComponents + 1];
  long double c[kMaxComponents + 1];
  for (int i = 1; i <= n; ++i) {
    long double sumS = 0;
    long double sumC = 0;
    for (int j = 1; j <= n; ++j) {
      sumS += x[j] * g[j][i];
      sumC += x[j] * g[j][i] * tau[j][i];
    }
    s[i] = sumS;
    c[i] = sumC;
  }
  // C(j) / S(j), divided once for every j instead of once per term.
  long double cs[kMaxComponents + 1];
  for (int j = 1; j <= n; ++j) cs[j] = c[j] / s[j];
  long double d[kMaxComponents + 1];
  for (int i = 1; i <= n; ++i) {
    long double sum = 0;
    for (int j = 1; j <= n; ++j) sum += (x[j] * g[i][j] / s[j]) * (tau[i][j] - cs[j]);
    d[i] = sum;
  }
  for (int i = 1; i <= n; ++i) gamma[i] = expl(cs[i] + d[i]);
}

// Combinatorial part, z = 10, phi(j) = r(j) / sum r x, rho(j) = (q(j) / r(j)) sum r x / sum q x,
// l(j) = 5 (r(j) - q(j)) - r(j) + 1:
//   ln gammaC(j) = ln phi(j) + 5 q(j) ln rho(j) + l(j) - phi(j) sum_i x(i) l(i).
void UniquacCombinatorial(int m, const ComponentVector& q, const ComponentVector& r, const ComponentVector& x,
                          ComponentVector& gammaC) {
  long double sumR = 0;
  for (int j = 1; j <= m; ++j) sumR += r[j] * x[j];
  long double sumQ = 0;
  for (int j = 1; j <= m; ++j) sumQ += q[j] * x[j];
  long double l[kMaxComponents + 1];
  for (int j = 1; j <= m; ++j) l[j] = 5 * (r[j] - q[j]) - r[j] + 1;
  long double sumL = 0;
  for (int j = 1; j <= m; ++j) sumL += x[j] * l[j];
  for (int j = 1; j <= m; ++j) {
    const long double phi = r[j] / sumR;
    const long double rho = (q[j] / r[j]) * sumR / sumQ;
    gammaC[j] = phi * Power(rho, 5 * q[j]) * expl(l[j] - phi * sumL);
  }
}

// Residual part in UNIQUAC form, area fractions v(i) = a(i) b(i) / sum a b,
// tau(i, k) = exp(-M(i, k) / theta), tau(k, k) = 1 whatever M(k, k) holds,
// D(k) = sum_i v(i) tau(i, k):
//   ln g(i) = a(i) [1 - ln D(i) - sum_k v(k) tau(i, k) / D(k)].
void UniquacResidual(int m, long double theta, const GroupVector& a, const GroupVector& b, const GroupMatrix& M,
                     GroupVector& g) {
  long double sum = 0;
  for (int i = 1; i <= m; ++i) sum += a[i] * b[i];
  long double area[kMaxGroups + 1];
  for (int i = 1; i <= m; ++i) area[i] = a[i] * b[i] / sum;

  long double tau[kMaxGroups + 1][kMaxGroups + 1];
  for (int i = 1; i <= m; ++i) {
    for (int k = 1; k <= m; ++k) tau[i][k] = i == k ? 1.0L : expl(-M[i][k] / theta);
  }
  long double d[kMaxGroups + 1];
  for (int k = 1; k <= m; ++k) {
    long double s = 0;
    for (int i = 1; i <= m; ++i) s += area[i] * tau[i][k];
    d[k] = s;
  }
  long double f[kMaxGroups + 1];
  for (int i = 1; i <= m; ++i) {
    long double s = 0;
    for (int k = 1; k <= m; ++k) s += area[k] * tau[i][k] / d[k];
    f[i] = s;
  }
  for (int i = 1; i <= m; ++i) g[i] = expl(a[i] * (1 - logl(d[i]) - f[i]));
}

// UNIQUAC: ln gamma(i) = ln gammaC(i) + ln gammaR(i), the residual part with
// a = q, b = x and M = U.
void UniquacGamma(const Mixture& mixture, long double theta, const ComponentVector& x, ComponentVector& combinatorial,
                  ComponentVector& gamma) {
  UniquacCombinatorial(mixture.ComponentCount, mixture.ComponentQ, mixture.ComponentR, x, combinatorial);
  UniquacGammaOfCombinatorial(mixture, theta, x, combinatorial, gamma);
}

void UniquacGammaOfCombinatorial(const Mixture& mixture, long double theta, const ComponentVector& x,
                                 const ComponentVector& combinatorial, ComponentVector& gamma) {
  const int n = mixture.ComponentCount;
  GroupVector q;
  GroupVector fractions;
  for (int i = 1; i <= n; ++i) {
    q[i] = mixture.ComponentQ[i];
    fractions[i] = x[i];
  }
  GroupVector residual;
  UniquacResidual(n, theta, q, fractions, mixture.Parameters.UniquacEnergy, residual);
  for (int i = 1; i <= n; ++i) gamma[i] = combinatorial[i] * residual[i];
}

void ActivityCoefficients(const Mixture& mixture, ComponentTableReader& tables, EquilibriumWork& work,
                          long double theta, const ComponentVector& x) {
  mixture.Model.coefficients(mixture, tables, work, theta, x);
}

void WilsonCoefficients(const Mixture& mixture, ComponentTableReader& tables, EquilibriumWork& work,
                        long double theta, const ComponentVector& x) {
  WilsonGamma(mixture, tables, theta, x, work.ActivityCoeff);
}

void NrtlCoefficients(const Mixture& mixture, ComponentTableReader& tables, EquilibriumWork& work, long double theta,
                      const ComponentVector& x) {
  NrtlGamma(mixture, tables, theta, x, work.ActivityCoeff);
}

void PrepareUniquacLiquid(const Mixture& mixture, EquilibriumWork& work) {
  UniquacCombinatorial(mixture.ComponentCount, mixture.ComponentQ, mixture.ComponentR, work.MolarLiquid,
                       work.CombinatorialCoeff);
}

void UniquacCoefficients(const Mixture& mixture, ComponentTableReader&, EquilibriumWork& work, long double theta,
                         const ComponentVector& x) {
  UniquacGammaOfCombinatorial(mixture, theta, x, work.CombinatorialCoeff, work.ActivityCoeff);
}

}  // namespace rectify

// The solved waves must satisfy the continuous model's equations in their discretised form,
// written out here independently of the solver: the fluid equation with its factor 2 for the
// two scalae, the partition law, the stapes and helicotrema boundaries.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "cochlea/cochlea_model.h"
#include "cochlea/distortion.h"
#include "cochlea/saturation.h"

using namespace tartini::cochlea;

namespace {

constexpr Complex kJ{0.0, 1.0};

struct Case {
  const char* name;
  double frequency_hz;
  Complex drive_pa;
  bool with_source;
};

// A smooth complex source around the middle of the cochlea.
std::vector<Complex> SomeSource(int n) {
  std::vector<Complex> source(n);
  for (int i = 0; i < n; ++i) {
    const double t = (i - 300.0) / 40.0;
    source[i] = std::exp(-t * t) * std::polar(1e-3, 0.2 * i);
  }
  return source;
}

TEST(ModelEquationsTest, SolvedWavesSatisfyTheDiscretisedEquations) {
  const CochleaParameters parameters;
  const CochleaModel model(parameters);
  const Partition& partition = model.partition();
  const int n = parameters.places;
  const double dx = parameters.Spacing();
  const double rho = parameters.fluid_density;
  const double h = parameters.scala_height_m;

  for (const Case& c : {Case{"F1 drive", 2000.0, Complex{1.0, 0.0}, false},
                        Case{"complex drive", 700.0, Complex{0.3, -0.8}, false},
                        Case{"source only", 1600.0, Complex{}, true}}) {
    SCOPED_TRACE(c.name);
    const double omega = 2.0 * std::numbers::pi * c.frequency_hz;
    const std::vector<Complex> source = c.with_source ? SomeSource(n) : std::vector<Complex>(n);
    const WaveResponse wave = c.with_source ? model.Radiate(c.frequency_hz, source)
                                            : model.Drive(c.frequency_hz, c.drive_pa);
    const std::vector<Complex>& p = wave.pressure;
    const std::vector<Complex>& v = wave.velocity;

    double p_scale = 0.0;
    for (const Complex& value : p) p_scale = std::max(p_scale, std::abs(value));
    const double curvature_scale = p_scale / (dx * dx);
    auto pressure_at = [&](int i) { return i == n ? Complex{} : p[i]; };  // helicotrema

    // Stapes: U = (P_th - P_0) / Z_me, and dP/dx(0) = -2 j omega rho U by a central difference
    // over the ghost node.
    const Complex z_me = model.MiddleEarImpedance(c.frequency_hz);
    const Complex u = (c.drive_pa - p[0]) / z_me;
    EXPECT_LE(std::abs(wave.stapes_velocity - u), 1e-12 * std::abs(u) + 1e-300);
    const Complex ghost = p[1] + 2.0 * dx * 2.0 * kJ * omega * rho * u;

    for (int i = 0; i < n; ++i) {
      const Complex left = i == 0 ? ghost : p[i - 1];
      const Complex curvature = (left - 2.0 * p[i] + pressure_at(i + 1)) / (dx * dx);
      const Complex fluid = 2.0 * kJ * omega * rho / h * v[i];
      ASSERT_LE(std::abs(curvature - fluid), 1e-9 * curvature_scale) << "fluid at " << i;
      const Complex partition_law = partition.Impedance(i, omega) * v[i] - (p[i] - source[i]);
      ASSERT_LE(std::abs(partition_law), 1e-12 * p_scale) << "partition at " << i;
    }
  }
}

// The active model solves one frequency again and again through one FrequencySolver, in a
// system and a response whose memory carries over from solve to solve, also from another
// frequency: each solve must give the bits of a fresh one, whatever the solve before it had.
TEST(ModelEquationsTest, ReusedFrequencySolverGivesTheBitsOfAFreshSolve) {
  const CochleaModel model(CochleaParameters{});
  const int n = model.partition().size();
  const double f = 1600.0;
  const double omega = 2.0 * std::numbers::pi * f;
  std::vector<Complex> passive(n);
  std::vector<Complex> amplified(n);
  for (int i = 0; i < n; ++i) {
    passive[i] = model.partition().Impedance(i, omega);
    amplified[i] = passive[i] * Complex{0.6, -0.1};
  }
  const std::vector<Complex> source = SomeSource(n);
  struct Step {
    const std::vector<Complex>* impedance;
    Complex drive_pa;
    const std::vector<Complex>* source_pa;
  };
  const FrequencySolver solver(model, f);
  const FrequencySolver other(model, 2.0 * f);
  TridiagonalSystem system = CochlearSystem(n);
  WaveResponse reused;
  for (const Step& step :
       {Step{&passive, Complex{0.0}, &source}, Step{&amplified, {0.4, 0.2}, nullptr},
        Step{&passive, Complex{1.0}, nullptr}, Step{&amplified, {}, &source}}) {
    other.Solve(passive, Complex{0.7}, &source, system, reused);
    solver.Solve(*step.impedance, step.drive_pa, step.source_pa, system, reused);
    const WaveResponse fresh =
        model.SolveWithImpedance(f, *step.impedance, step.drive_pa, step.source_pa);
    ASSERT_EQ(reused.pressure, fresh.pressure);
    ASSERT_EQ(reused.velocity, fresh.velocity);
    ASSERT_EQ(reused.stapes_velocity, fresh.stapes_velocity);
  }
}

TEST(ModelEquationsTest, ImpedanceHasMassStiffnessAndDampingOfThePlace) {
  CochleaParameters parameters;
  parameters.damping = 0.3;
  const CochleaModel model(parameters);
  const Partition& partition = model.partition();
  for (const int i : {0, 316, 632}) {
    SCOPED_TRACE(i);
    const double cf = parameters.place_map.CharacteristicFrequency(parameters.Place(i));
    const double omega_cf = 2.0 * std::numbers::pi * cf;
    // At its characteristic frequency a place is pure resistance, delta m omega_cf.
    const Complex z = partition.Impedance(i, omega_cf);
    EXPECT_NEAR(z.imag(), 0.0, 1e-9 * std::abs(z));
    EXPECT_NEAR(z.real(), 0.3 * parameters.mass_per_area * omega_cf, 1e-9 * std::abs(z));
    // Well below it, stiffness: Z ~ k / (j omega) with k = m omega_cf^2.
    const double omega = omega_cf / 100.0;
    const Complex low = partition.Impedance(i, omega);
    EXPECT_NEAR(-low.imag() * omega, parameters.mass_per_area * omega_cf * omega_cf,
                1e-3 * parameters.mass_per_area * omega_cf * omega_cf);
  }
}

// A wave leaving through the stapes must not be reflected there: the middle ear has the wave
// impedance of the basal cochlea, 2 omega rho / kappa with kappa^2 = -2 j omega rho / (h Z),
// which is sqrt(2 rho h k) at low frequencies, a pure resistance.
TEST(ModelEquationsTest, MiddleEarIsMatchedToTheBasalWaveImpedance) {
  const CochleaParameters parameters;
  const CochleaModel model(parameters);
  const double rho = parameters.fluid_density;
  const double h = parameters.scala_height_m;
  const double k0 = model.partition().stiffness[0];
  for (const double f : {100.0, 1000.0, 4000.0, 12000.0}) {
    SCOPED_TRACE(f);
    const double omega = 2.0 * std::numbers::pi * f;
    const Complex z0 = model.partition().Impedance(0, omega);
    const Complex kappa = std::sqrt(-2.0 * kJ * omega * rho / (h * z0));
    const Complex continuous = 2.0 * omega * rho / kappa;
    const Complex matched = model.MiddleEarImpedance(f);
    // The discrete match differs from the continuous one by about (kappa dx)^2.
    EXPECT_LE(std::abs(matched - continuous), 1e-3 * std::abs(continuous));
    EXPECT_GT(matched.real(), 0.0);
    if (f <= 1000.0) {
      EXPECT_NEAR(matched.real(), std::sqrt(2.0 * rho * h * k0), 0.01 * matched.real());
    }
  }
}

// The emission is cubic in the primaries: proportional to a1^2 conj(a2) for complex drive
// amplitudes a1, a2, so its level relative to 2 phi1 - phi2 never changes.
TEST(ModelEquationsTest, EmissionIsProportionalToA1SquaredTimesConjugateA2) {
  const CochleaParameters parameters;
  const CochleaModel model(parameters);
  const std::vector<double> gamma =
      CubicCoefficients(model.partition(), parameters.saturation_velocity);
  auto emission = [&](Complex a1, Complex a2) {
    const WaveResponse f1 = model.Drive(2000.0, a1);
    const WaveResponse f2 = model.Drive(2400.0, a2);
    return -model.Radiate(1600.0, DistortionSource(gamma, f1.velocity, f2.velocity))
                .stapes_velocity;
  };
  const Complex reference = emission(1.0, 1.0);
  struct Drives {
    Complex a1;
    Complex a2;
  };
  for (const Drives& d :
       {Drives{2.0, 1.0}, Drives{1.0, 3.0}, Drives{0.1, 0.01}, Drives{std::polar(1.0, 0.7), 1.0},
        Drives{1.0, std::polar(2.0, -1.1)}, Drives{std::polar(0.5, 2.0), std::polar(4.0, 0.3)}}) {
    SCOPED_TRACE(testing::Message() << d.a1 << " " << d.a2);
    const Complex expected = reference * d.a1 * d.a1 * std::conj(d.a2);
    EXPECT_LE(std::abs(emission(d.a1, d.a2) - expected), 1e-12 * std::abs(expected));
  }
}

}  // namespace

// The tabulated describing functions against the two ends of the cells' compression: small
// motion, where n(u) = u - ((1 - nu) / q) u |u|^q makes the 2f1-f2 part grow as a^(1+q), and
// large motion, where n is the power law |u|^nu and a single tone sees 2 a^(nu-1) <|cos|^(1+nu)>.
TEST(ModelEquationsTest, CellSaturationTablesMeetTheirSmallAndLargeMotionLimits) {
  const CellSaturation& tables = CellSaturation::Tables();
  const double small = 0.001;  // on the tables' grid, as are the other amplitudes below
  EXPECT_NEAR(tables.Fundamental(small, small), 1.0, 1e-3);
  EXPECT_NEAR(tables.MeanSlope(small, small), 1.0, 1e-3);
  // Through the soft knee the 2f1-f2 part of small motions is of the order 1 + q.
  const double order = std::log10(tables.DistortionPart(10 * small, 10 * small) /
                                  tables.DistortionPart(small, small));
  EXPECT_NEAR(order, 1.0 + kKneeSharpness, 0.01);
  EXPECT_LT(tables.DistortionPart(small, small), 0.0);  // a compressive knee

  const double nu = kCompressionExponent;
  const double large = 1000.0;
  const double mean_cosine_power =
      std::tgamma(1.0 + nu / 2.0) / (std::sqrt(std::numbers::pi) * std::tgamma(1.5 + nu / 2.0));
  const double power_law = 2.0 * std::pow(large, nu - 1.0) * mean_cosine_power;
  EXPECT_NEAR(tables.Fundamental(large, 0.0) / power_law, 1.0, 0.02);
}

// A motion that is not a number (a diverging solve) gives a gain that is not a number, which
// the iteration takes as not settled, instead of an index read off the tables' ends.
TEST(ModelEquationsTest, CellSaturationOfAMotionThatIsNotANumberIsNotANumber) {
  const CellSaturation& tables = CellSaturation::Tables();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(tables.Fundamental(nan, 1.0)));
  EXPECT_TRUE(std::isnan(tables.MeanSlope(1.0, nan)));
  EXPECT_TRUE(std::isnan(tables.DistortionPart(nan, nan)));
}

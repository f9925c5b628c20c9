// Probability distributions of the distribution mode: normal density, cumulative and inverse,
// binomial and Poisson probabilities and cumulative sums.
#pragma once

#include "mathtools/calculator/CalcTypes.h"

#include <QString>

#include <vector>

namespace brivo::mathtools {

enum class DistributionKind { NormalPD, NormalCD, InverseNormal, BinomialPD, BinomialCD, PoissonPD, PoissonCD };

struct DistributionField {
    QString name;
    double defaultValue = 0;
};

struct DistributionForm {
    DistributionKind kind;
    QString title; // "Normal PD"
    std::vector<DistributionField> fields;
    QString output; // "p", "P", "xInv"
};

const std::vector<DistributionForm>& distributionForms();

// values: one per field, in the form's order. Raises CalcFailure (Math) for invalid fields.
// Results below 1e-300 are 0.
double evaluateDistribution(DistributionKind kind, const std::vector<double>& values);

double normalCdf(double x);           // standard normal, via erfc
double inverseNormalCdf(double area); // standard normal
double lanczosLogGamma(double x);

} // namespace brivo::mathtools

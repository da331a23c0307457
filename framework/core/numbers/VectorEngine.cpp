/*
 * Ranks stored float vectors by weighted squared distance to a target. Sources are added as shared
 * pointers; SortData writes a score into each one and reorders the list, and Query returns the
 * front. GetData then reads by rank, so its indices follow the last sort rather than the order of
 * insertion. The tester classes at the end fill an engine with named sample points and log the
 * three nearest.
 */
#include "framework/core/numbers/VectorEngine.h"

#include <algorithm>
#include <cmath>

#include "framework/core/text/Log.h"

namespace vantor {

// A negative dimension allocates no components, though the dimension is stored as given.
VectorData::VectorData(int dimension)
    : m_VectorRawData(dimension > 0 ? static_cast<size_t>(dimension) : 0, 0.0f), m_VectorDimension(dimension) {}

float VectorData::operator[](int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_VectorRawData.size()) return 0;
    return m_VectorRawData[static_cast<size_t>(index)];
}

void VectorData::Set(int index, float value) {
    if (index < 0 || static_cast<size_t>(index) >= m_VectorRawData.size()) return;
    m_VectorRawData[static_cast<size_t>(index)] = value;
}

VectorEngine::VectorEngine(int dimension, std::vector<float> weight)
    : m_Dimension(dimension), m_DiamensionWeight(std::move(weight)) {
    // Only an empty weight list is filled in. A shorter one stays as it is, and Weight supplies 1
    // for the missing places.
    if (m_DiamensionWeight.empty() && dimension > 0) m_DiamensionWeight.assign(static_cast<size_t>(dimension), 1.0f);
}

// The engine shares ownership. The pointer must not be null, because SortData dereferences each
// entry.
void VectorEngine::AddSourceData(std::shared_ptr<VectorData> data) { m_SourceDataList.push_back(std::move(data)); }

void VectorEngine::AddSourceData(const std::vector<std::shared_ptr<VectorData>>& data) {
    m_SourceDataList.insert(m_SourceDataList.end(), data.begin(), data.end());
}

float VectorEngine::Weight(int i) const {
    return static_cast<size_t>(i) < m_DiamensionWeight.size() ? m_DiamensionWeight[static_cast<size_t>(i)] : 1.0f;
}

namespace {
bool HasDim(const VectorData& v, int i) { return static_cast<size_t>(i) < v.vectorRawData().size(); }
}  // namespace

// The root is left out because it would not change the order. Components that either vector lacks
// add nothing. With weights of 1, target (1, 2, 0) and source (0, 2, 0) score 1.
float VectorEngine::SqrMagnitude(const VectorData& target, const VectorData& source) const {
    float sum = 0;
    for (int i = 0; i < target.vectorDimension(); ++i) {
        if (!HasDim(target, i) || !HasDim(source, i)) continue;
        const float d = target[i] - source[i];
        sum += Weight(i) * d * d;
    }
    return sum;
}

float VectorEngine::SqrMagnitude2(const VectorData& target, const VectorData& source) const {
    float sum = 0;
    for (int i = 0; i < target.vectorDimension(); ++i) {
        if (!HasDim(target, i) || !HasDim(source, i)) continue;
        const float r = target[i] / source[i];
        // A target component below 0.8 of the source's adds neither penalty nor distance.
        if (r < 0.8f) continue;
        float penalty;
        if (r < 1) {
            penalty = 100 * r;
        } else if (r < 1.2f) {
            // Carries on from 100, where the band below ends: target 11 and source 10 give a ratio
            // of 1.1, a penalty of about 200 and, with weight 1, a distance part of 1.
            penalty = 1000 * (r - 1) + 100;
        } else {
            penalty = -50 * (r - 1.5f) + 200;
        }
        const float d = target[i] - source[i];
        sum += penalty;
        sum += Weight(i) * d * d;
    }
    return sum;
}

void VectorEngine::SortData(const VectorData& target) {
    if (m_SourceDataList.empty()) return;
    for (size_t i = m_SourceDataList.size(); i-- > 0;) {
        VectorData& source = *m_SourceDataList[i];
        // Scores are stored before sorting so that the comparison only reads them. They live in
        // the shared objects and hold for the latest target only.
        source.setVectorScore(SqrMagnitude(target, source));
    }
    // Ascending by score. A NaN score (from NaN coordinates) sorts last, which keeps the
    // ordering strict.
    std::sort(m_SourceDataList.begin(), m_SourceDataList.end(),
              [](const std::shared_ptr<VectorData>& a, const std::shared_ptr<VectorData>& b) {
                  const float sa = a->vectorScore();
                  const float sb = b->vectorScore();
                  if (std::isnan(sa)) return false;
                  if (std::isnan(sb)) return true;
                  return sa < sb;
              });
}

// Sorts the whole list as a side effect, so GetData(1) afterwards gives the next nearest. Equal
// scores come in no fixed order.
std::shared_ptr<VectorData> VectorEngine::Query(const VectorData& target) {
    if (m_SourceDataList.empty()) return nullptr;
    SortData(target);
    return m_SourceDataList.front();
}

std::shared_ptr<VectorData> VectorEngine::GetData(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_SourceDataList.size()) return nullptr;
    return m_SourceDataList[static_cast<size_t>(index)];
}

VectorDataTester::VectorDataTester(std::string name_, float a, float b, float c) : VectorData(3), name(std::move(name_)) {
    setVectorRawData({a, b, c});
}

// Builds fifteen points: five on the x axis, five on the y axis and five on the diagonal.
void VectorEngineTester::Awake() {
    m_Engine = std::make_unique<VectorEngine>(3, std::vector<float>{1, 1, 1});
    for (int i = 1; i <= 5; ++i) {
        m_Engine->AddSourceData(std::make_shared<VectorDataTester>("X" + std::to_string(i), float(i), 0.f, 0.f));
    }
    for (int i = 1; i <= 5; ++i) {
        m_Engine->AddSourceData(std::make_shared<VectorDataTester>("Y" + std::to_string(i), 0.f, float(i), 0.f));
    }
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        m_Engine->AddSourceData(std::make_shared<VectorDataTester>("X" + n + "Y" + n, float(i), float(i), 0.f));
    }
}

void VectorEngineTester::OnValidate() {
    // The flag works as a one-shot trigger, and nothing happens before Awake has built the engine.
    // For target (2, 2, 0) the names are X2Y2 with score 0, then X1Y1 and X3Y3, both with score 2.
    if (!m_Debug || !m_Engine) return;
    m_Debug = false;
    VectorDataTester target("Target", m_TargetValue.x, m_TargetValue.y, m_TargetValue.z);
    m_Engine->SortData(target);
    for (int i = 0; i < 3; ++i) {
        // The temporary shared pointer ends with this statement, but the engine's own share keeps
        // the object alive. A null entry casts to null and is skipped.
        auto* point = dynamic_cast<VectorDataTester*>(m_Engine->GetData(i).get());
        if (point) Log::i("Result:" + point->name);
    }
}

}  // namespace vantor

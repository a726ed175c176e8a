/*
 * Registers the probe components under the names that scenes use, and keeps the one call log they
 * all write to, so that tests can check the order of callbacks across objects.
 */
#include "Probe.hpp"

#include <stdexcept>

namespace testing_support {

std::vector<std::string>& CallLog() {
  // Created on first use and shared by the whole program; nothing here empties it between tests.
  static std::vector<std::string> log;
  return log;
}

void ProbeBase::OnCreate() {
  // Noted before the throw, so a refused start still shows in the log.
  Note("OnCreate");
  if (throwOnCreate) throw std::runtime_error("probe refused to start");
}

}  // namespace testing_support

using testing_support::EarlyProbe;
using testing_support::FieldProbe;
using testing_support::MiddleProbe;
using testing_support::Probe;

WARPLING_REGISTER(Probe) { d.Field("label", &Probe::label).Field("throwOnCreate", &Probe::throwOnCreate); }
// Lower numbers run earlier: -1000 comes before -1, and both before the default.
WARPLING_REGISTER(EarlyProbe) { d.Field("label", &EarlyProbe::label).ExecutionOrder(-1000); }
WARPLING_REGISTER(MiddleProbe) { d.Field("label", &MiddleProbe::label).ExecutionOrder(-1); }
WARPLING_REGISTER(FieldProbe) {
  d.Field("flag", &FieldProbe::flag)
      .Field("count", &FieldProbe::count)
      .Field("speed", &FieldProbe::speed)
      .Field("text", &FieldProbe::text)
      .Field("offset", &FieldProbe::offset)
      .Field("color", &FieldProbe::color)
      .Field("numbers", &FieldProbe::numbers)
      .Field("target", &FieldProbe::target)
      .Field("probe", &FieldProbe::probe)
      .Field("spawn", &FieldProbe::spawn)
      .Field("mask", &FieldProbe::mask)
      .Operation("Ping", &FieldProbe::Ping)
      .Operation("Say", &FieldProbe::Say);
}

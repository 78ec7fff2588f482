/*
 * Holds two twelve-entry tables that turn a plant error code into text, one for heating and
 * cooling and one for humidity. The code is the index, so entry 0 is "No Error" in both. The
 * decoder reads a code from 0 to 11 from the table of the command's family and shows any higher
 * code by number. The HVAC tab lists the same entries, so each error it offers decodes to the text
 * it shows.
 */
#pragma once
// Plant error code -> text of the two HVAC families, shared by the decoder
// and the HVAC tab's error list (the tab offers exactly what is decoded).

#include <array>
#include <string_view>

namespace zelvo {

// Heating and cooling errors. Codes 1 to 3 are total failures, 4 is a sensor failure, 5 to 7 are
// temporary problems, 8 to 10 ask for service and 11 for a new filter.
inline constexpr std::array<std::string_view, 12> kHvacErrorTexts{"No Error",
                                                                  "Heater total failure",
                                                                  "Cooler total failure",
                                                                  "Fan total failure",
                                                                  "Temperature Sensor failure",
                                                                  "Heater temporary problem",
                                                                  "Cooler temporary problem",
                                                                  "Fan temporary problem",
                                                                  "Heater service required",
                                                                  "Cooler service required",
                                                                  "Fan service required",
                                                                  "Filter replacement required"};
// Humidity errors use the same positions as the heating and cooling table, with the humidifier and
// dehumidifier in place of the heater and cooler. This keeps a code's meaning by position in both
// families.
inline constexpr std::array<std::string_view, 12> kHumidityErrorTexts{"No Error",
                                                                      "Humidifier total failure",
                                                                      "Dehumidifier total failure",
                                                                      "Fan total failure",
                                                                      "Humidity Sensor failure",
                                                                      "Humidifier temporary problem",
                                                                      "Dehumidifier temporary problem",
                                                                      "Fan temporary problem",
                                                                      "Humidifier service required",
                                                                      "Dehumidifier service required",
                                                                      "Fan service required",
                                                                      "Filter replacement required"};

}  // namespace zelvo

#pragma once
// The program's side of the framework structure: plain C functions that every loaded library
// may call for the whole run. They work on the global objects and let no exception out: a
// failure gives the callback's empty result and a warning line in the log.
#include <cstdint>

extern "C" {

void log_message(const char* text, int32_t level);
void put_device_word(int32_t deviceAddress, uint64_t value);
uint64_t get_device_word(int32_t deviceAddress);
void put_buffer_byte(int32_t bufferAddress, int32_t value);
uint8_t get_buffer_byte(int32_t bufferAddress);
void push_status(const char* text, const void* callerId);
void pop_status(const void* callerId);
void set_splits(int32_t sets, int32_t splits);

void put_global_string(const char* section, const char* key, const char* value);
const char* get_global_string(const char* section, const char* key);
void put_global_boolean(const char* section, const char* key, int32_t value);
int32_t get_global_boolean(const char* section, const char* key);
void put_global_integer(const char* section, const char* key, int32_t value);
int32_t get_global_integer(const char* section, const char* key);
void put_global_double(const char* section, const char* key, double value);
double get_global_double(const char* section, const char* key);

void put_globalgroup_string(const char* group, const char* section, const char* key,
                            const char* value);
const char* get_globalgroup_string(const char* group, const char* section, const char* key);
void put_globalgroup_boolean(const char* group, const char* section, const char* key,
                             int32_t value);
int32_t get_globalgroup_boolean(const char* group, const char* section, const char* key);
void put_globalgroup_integer(const char* group, const char* section, const char* key,
                             int32_t value);
int32_t get_globalgroup_integer(const char* group, const char* section, const char* key);
void put_globalgroup_double(const char* group, const char* section, const char* key, double value);
double get_globalgroup_double(const char* group, const char* section, const char* key);

int32_t reserved_stub(void);
void reserved_noop(void);

} // extern "C"

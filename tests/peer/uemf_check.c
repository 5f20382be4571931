/* Runs libuemf's record checks over every record of an EMF file: the size check against the
   end of the file, then the record's own safety check. Prints the record count, or the first
   record refused; exits 0 only when every record passes. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <uemf.h>
#include <uemf_endian.h>
#include <uemf_safe.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: uemf_check FILE\n");
    return 2;
  }
  FILE* f = fopen(argv[1], "rb");
  if (!f) {
    fprintf(stderr, "cannot open %s\n", argv[1]);
    return 2;
  }
  fseek(f, 0, SEEK_END);
  long length = ftell(f);
  fseek(f, 0, SEEK_SET);
  if (length <= 0) {
    fprintf(stderr, "empty file\n");
    return 1;
  }
  char* data = malloc((size_t)length);
  if (!data || fread(data, 1, (size_t)length, f) != (size_t)length) {
    fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  fclose(f);
  const char* end = data + length;
  const char* record = data;
  int count = 0;
  int result = 0;
  for (;;) {
    uint32_t size = 0, type = 0;
    /* torev 1: the record is in this (little-endian) machine's order. */
    if (!U_emf_record_sizeok(record, end, &size, &type, 1)) {
      printf("size check failed at offset %ld\n", (long)(record - data));
      result = 1;
      break;
    }
    if (!U_emf_record_safe(record)) {
      printf("record type %u at offset %ld is not safe\n", type, (long)(record - data));
      result = 1;
      break;
    }
    ++count;
    record += size;
    if (type == U_EMR_EOF) break;
    if (record >= end) {
      printf("no EOF record\n");
      result = 1;
      break;
    }
  }
  if (result == 0) printf("%d records safe\n", count);
  free(data);
  return result;
}

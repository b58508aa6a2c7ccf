 inx
 bad2

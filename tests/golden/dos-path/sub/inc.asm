 inx
 bad2
